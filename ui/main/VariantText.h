#pragma once
// How the window draws a variant, in the list and in the preview. Left to the toolkit,
// an emoji goes to the first face that has the character, a black-and-white one here,
// where a family falls apart into its faces and a skin tone into a swatch; and a pile of
// marks (Zalgo) runs over the neighbouring rows and into the status bar. So the variant
// is laid out here: its emoji pictures in a colour emoji face, the rest in its style's
// font, and its drawing kept to where it belongs.

#include <QLabel>
#include <QTextLayout>

// The colour emoji face, from a font package the program declares.
QString emojiFontFamily();

// Lays the text of layout out on one line in font, each emoji picture in the emoji face.
void layOutVariant(QTextLayout &layout, const QFont &font);

// Draws the text on one line within rect (and nowhere else), aligned as alignment says
// across and centred or at the top down; a text wider than rect is cut with an ellipsis
// when elide is set, else just cut at rect's edges.
void drawVariant(QPainter &painter, const QRect &rect, Qt::Alignment alignment, const QString &text,
                 const QFont &font, bool elide);

// The preview: a label whose text is drawn within the part of it that no control laid
// over it covers (the status bar overlaps its foot).
class VariantPreview : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The part of the label that its text may be drawn in.
    QRegion drawnArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
