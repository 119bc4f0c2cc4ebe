#pragma once
// Draws the list's variants: each row's text within its own row (the marks of Zalgo stay
// off the rows beside it), its emoji pictures in the colour emoji face. A row lays out
// only the start of a very long variant, as far as the list shows it (a nick of thousands of letters, each under a pile of marks,
// would otherwise be shaped whole at every paint, and the window would stop answering
// while the list fills). The item keeps the variant whole, and the row is as wide as
// the whole, so the list still scrolls to its end.

#include <QStyledItemDelegate>

class QFontMetricsF;

class VariantDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The start of the text that reaches past width when drawn with the metrics' font:
    // whole characters with all their marks; the text itself when it is no wider.
    static QString shownPart(const QString &text, const QFontMetricsF &metrics, qreal width);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
