#include "VariantDelegate.h"

#include "VariantText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QFontMetricsF>

#include <cmath>

namespace {
// Texts of a usual length are drawn as they are; measuring them would cost more.
constexpr qsizetype Short = 256;

// Characters that add no width of their own to the one before them: marks, joiners,
// variation selectors.
bool addsNoWidth(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format: return true;
    default: return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    }
}

// Walks the text's characters adding up their widths (unshaped: close enough to tell
// how far a text reaches), until more than limit; returns where it stopped and the sum.
qsizetype measure(const QString &text, const QFontMetricsF &metrics, qreal limit, qreal *advance)
{
    *advance = 0;
    qsizetype p = 0;
    const qsizetype size = text.size();
    while (p < size) {
        const char16_t unit = text.at(p).unicode();
        const bool pair = QChar::isHighSurrogate(unit) && p + 1 < size && text.at(p + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(unit, text.at(p + 1).unicode()) : char32_t(unit);
        if (!addsNoWidth(c)) {
            if (*advance > limit)
                break;
            // A character alone is measured without the font's word spacing, a text with it.
            *advance += pair || unit == u' ' ? metrics.horizontalAdvance(text.mid(p, pair ? 2 : 1))
                                             : metrics.horizontalAdvance(QChar(unit));
        }
        p += pair ? 2 : 1;
    }
    return p;
}

// How far into the row the list shows: its left edge lies before the viewport's when
// the list is scrolled.
qreal reach(const QStyleOptionViewItem &option)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const qreal shown = view ? view->viewport()->width() : option.widget ? option.widget->width() : 1000;
    return shown - qMin(0, option.rect.left());
}
} // namespace

QString VariantDelegate::shownPart(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    if (text.size() <= Short)
        return text;
    qreal advance = 0;
    const qsizetype end = measure(text, metrics, width * 1.25 + 4 * metrics.averageCharWidth(), &advance);
    return end >= text.size() ? text : text.left(end);
}

void VariantDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shownPart(option->text, QFontMetricsF(option->font), reach(*option));
}

QSize VariantDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index); // of the part shown
    QStyleOptionViewItem whole = option;
    QStyledItemDelegate::initStyleOption(&whole, index);
    if (whole.text.size() <= Short)
        return hint;
    // As wide as the whole text: what was left out adds its width.
    const QFontMetricsF metrics(whole.font);
    const QString shown = shownPart(whole.text, metrics, reach(whole));
    qreal wholeAdvance = 0;
    qreal shownAdvance = 0;
    measure(whole.text, metrics, qInf(), &wholeAdvance);
    measure(shown, metrics, qInf(), &shownAdvance);
    hint.rwidth() += int(std::ceil(wholeAdvance - shownAdvance));
    return hint;
}

void VariantDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString text = opt.text;
    opt.text.clear();
    painter->save();
    // The row as the list draws it (background, selection, focus), without its text.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)   ? QPalette::Active
                                                                              : QPalette::Inactive;
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // The text's margin inside its rectangle, as the list's own drawing leaves it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Within the row: its marks may not reach the rows beside it.
    QRect drawn = textRect.adjusted(margin, 0, -margin, 0);
    drawn.setTop(option.rect.top());
    drawn.setBottom(option.rect.bottom());
    drawVariant(*painter, drawn, Qt::AlignLeft | Qt::AlignVCenter, text, opt.font, true);
    painter->restore();
}
