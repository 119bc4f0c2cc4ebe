#include "DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <memory>
#include <optional>

namespace {
// An icon that is made the first time anything needs its pictures or sizes. Each call is
// passed on to the icon made with the sizes and pixel ratio it came with, so the made
// icon picks its pictures as it would have without the wait.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_made(std::make_shared<Made>(Made{std::move(make), QIcon(), false}))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // The size comes in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Made
    {
        std::function<QIcon()> make;
        QIcon icon;
        bool done;
    };

    const QIcon &icon()
    {
        if (!m_made->done) {
            m_made->icon = m_made->make();
            m_made->done = true;
        }
        return m_made->icon;
    }

    std::shared_ptr<Made> m_made; // copies of the icon share what is made
};
} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *style) : QProxyStyle(style)
{
}

void DeferredIconStyle::install()
{
    QStyle *style = QApplication::style();
    if (!style->inherits("QStyleSheetStyle"))
        QApplication::setStyle(new DeferredIconStyle(style));
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // What the icon depends on is kept by value; the widget may be gone when it is drawn,
    // and so may this style, if the application changes its style first.
    std::optional<QStyleOption> kept;
    if (option)
        kept = *option;
    const QPointer<const QStyle> base = baseStyle();
    return QIcon(new DeferredIconEngine([base, standardIcon, kept] {
        const QStyle *style = base ? base.data() : QApplication::style();
        return style->standardIcon(standardIcon, kept ? &*kept : nullptr, nullptr);
    }));
}
