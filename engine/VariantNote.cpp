#include "VariantNote.h"

#include "Graphemes.h"

#include <Platform.h>

#include <QStringList>

QString variantNote(const QString &variant)
{
    bool softHyphen = false, zeroWidth = false, control = false;
    qsizetype characters = 0;
    for (const char32_t c : variant.toUcs4()) {
        ++characters;
        softHyphen = softHyphen || c == 0x00AD;
        zeroWidth = zeroWidth || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
        control = control || QChar::category(c) == QChar::Other_Control;
    }
    QString note = characters == 1 ? QStringLiteral("1 character")
                                   : QStringLiteral("%1 characters").arg(characters);
    QStringList hidden;
    if (softHyphen)
        hidden.append(QStringLiteral("a soft hyphen"));
    if (zeroWidth)
        hidden.append(QStringLiteral("zero-width characters"));
    if (control)
        hidden.append(QStringLiteral("control characters"));
    if (!hidden.isEmpty())
        note += QStringLiteral("\nHolds ") + hidden.join(QStringLiteral(", "))
                + QStringLiteral(": many platforms hide or reject these.");
    if (!fitsWindows1252(variant))
        note += QStringLiteral("\nHolds characters outside Windows-1252: older programs may show them as \"?\".");
    return note;
}

namespace {
// Characters of a variant quoted in a note, and of a note's line.
constexpr qsizetype QuoteWidth = 60;
constexpr qsizetype LineWidth = 90;

// The first width clusters of the text and an ellipsis, or the text when it is no wider.
QString cutShort(const QString &text, qsizetype width)
{
    const GraphemeBoundaries clusters = graphemeBoundaries(text);
    if (clusters.size() - 1 <= width)
        return text;
    return text.left(clusters[width - 1]) + QChar(0x2026);
}

// The pieces a line may be broken between: the items of a list ("A, B"), or its words
// where an item alone is too wide.
QStringList breakablePieces(const QString &line)
{
    QStringList pieces;
    const QStringList items = line.split(QStringLiteral(", "));
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QString item = items[k] + (k + 1 < items.size() ? QStringLiteral(",") : QString());
        if (graphemeCount(item) <= LineWidth)
            pieces.append(item);
        else
            pieces.append(item.split(u' '));
    }
    return pieces;
}

// The line as lines no wider than LineWidth.
QString wrapped(const QString &line)
{
    if (graphemeCount(line) <= LineWidth)
        return line;
    QStringList lines;
    QString current;
    for (const QString &piece : breakablePieces(line)) {
        if (!current.isEmpty() && graphemeCount(current) + 1 + graphemeCount(piece) > LineWidth) {
            lines.append(cutShort(current, LineWidth));
            current.clear();
        }
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
    }
    lines.append(cutShort(current, LineWidth));
    return lines.join(u'\n');
}
} // namespace

QString noteQuote(const QString &text)
{
    // First strong isolate ... pop directional isolate: the quote takes its own
    // direction and gives the line none.
    return QChar(0x2068) + cutShort(text, QuoteWidth) + QChar(0x2069);
}

void VariantNotes::addSection(Section section)
{
    m_sections.push_back(std::move(section));
}

QString VariantNotes::note(const QString &variant) const
{
    QStringList lines{variantNote(variant)};
    for (const Section &section : m_sections) {
        const QString added = section(variant);
        if (added.isEmpty())
            continue;
        for (const QString &line : added.split(u'\n'))
            lines.append(wrapped(line));
    }
    return lines.join(u'\n');
}
