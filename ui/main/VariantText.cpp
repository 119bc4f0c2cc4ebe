#include "VariantText.h"

#include <Engine.h>

#include <QPainter>

#include <cmath>

QString emojiFontFamily()
{
    return QStringLiteral("Noto Color Emoji");
}

void layOutVariant(QTextLayout &layout, const QFont &font)
{
    layout.setFont(font);
    const QString text = layout.text();
    QList<QTextLayout::FormatRange> formats;
    const auto pictures = emojiPictures(text);
    if (!pictures.empty()) {
        QTextCharFormat emoji;
        QFont emojiFont = font;
        emojiFont.setFamilies(QStringList{emojiFontFamily()} + font.families());
        emoji.setFont(emojiFont);
        for (const auto &[start, length] : pictures)
            formats.append({int(start), int(length), emoji});
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

void drawVariant(QPainter &painter, const QRect &rect, Qt::Alignment alignment, const QString &text,
                 const QFont &font, bool elide)
{
    QTextLayout layout(text);
    layOutVariant(layout, font);
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    qreal x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x += (rect.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x += rect.width() - width;
    const qreal y = (alignment & Qt::AlignVCenter) ? rect.top() + (rect.height() - line.height()) / 2 : rect.top();

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (elide && width > rect.width()) {
        // The clusters that fit before the ellipsis, and the ellipsis after them.
        const QString ellipsis(QChar(0x2026));
        const qreal room = rect.width() - QFontMetricsF(font).horizontalAdvance(ellipsis);
        int cut = 0;
        for (int p = layout.nextCursorPosition(0); p > cut && p <= text.size(); p = layout.nextCursorPosition(p)) {
            if (line.cursorToX(p) > room)
                break;
            cut = p;
        }
        const qreal cutX = rect.left() + line.cursorToX(cut);
        painter.save();
        painter.setClipRect(QRectF(rect.left(), rect.top(), cutX - rect.left(), rect.height()), Qt::IntersectClip);
        layout.draw(&painter, QPointF(rect.left(), y));
        painter.restore();
        painter.setFont(font);
        painter.drawText(QPointF(cutX, y + line.ascent()), ellipsis);
    } else {
        layout.draw(&painter, QPointF(x, y));
    }
    painter.restore();
}

QRegion VariantPreview::drawnArea() const
{
    QRegion area = contentsRect();
    const QWidget *parent = parentWidget();
    if (!parent)
        return area;
    // The controls after the label among its siblings lie over it.
    const QObjectList &siblings = parent->children();
    for (qsizetype k = siblings.indexOf(const_cast<VariantPreview *>(this)) + 1; k > 0 && k < siblings.size(); ++k) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings[k]);
        if (sibling && sibling->isVisibleTo(parent) && !sibling->isWindow())
            area -= QRect(mapFromParent(sibling->geometry().topLeft()), sibling->size());
    }
    return area;
}

void VariantPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRegion(drawnArea());
    painter.setPen(palette().color(foregroundRole()));
    drawVariant(painter, contentsRect(), alignment(), text(), font(), false);
}
