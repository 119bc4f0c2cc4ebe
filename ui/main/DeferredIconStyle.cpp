#include "DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

#include <functional>
#include <memory>

namespace {
// An icon that is made the first time anything needs its pictures or sizes.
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
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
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

DeferredIconStyle::DeferredIconStyle() : QProxyStyle(QApplication::style()->name())
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The direction is what the icon depends on; the widget may be gone when it is drawn.
    QStyleOption direction;
    direction.direction = option ? option->direction
                                 : widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    const QStyle *base = baseStyle();
    return QIcon(new DeferredIconEngine(
        [base, standardIcon, direction] { return base->standardIcon(standardIcon, &direction, nullptr); }));
}
