#include "StyleFont.h"

#include <LetterTable.h>

#include <QRawFont>
#include <QSet>

namespace {
QSet<char32_t> charactersOf(const LetterTable &table)
{
    QSet<char32_t> characters;
    const auto add = [&characters](const QStringList &pieces) {
        for (const QString &piece : pieces) {
            for (const char32_t code : piece.toUcs4())
                characters.insert(code);
        }
    };
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        add(table.pieces(n, false));
        add(table.pieces(n, true));
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d)
        add(table.digitPieces(d));
    return characters;
}

// How many of the characters the font's first family draws itself, without falling
// back; -1 when that family is not installed.
int drawnBy(const QFont &font, const QString &family, const QSet<char32_t> &characters)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || (!family.isEmpty() && raw.familyName().compare(family, Qt::CaseInsensitive) != 0))
        return -1;
    int drawn = 0;
    for (const char32_t code : characters)
        drawn += raw.supportsCharacter(code) ? 1 : 0;
    return drawn;
}
} // namespace

const QStringList &styleFontFamilies()
{
    // DejaVu Sans has Latin with its combining marks and the small capitals, Symbola the
    // mathematical, enclosed and letterlike letters in one design, WenQuanYi Micro Hei
    // the fullwidth forms.
    static const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"),
                                         QStringLiteral("WenQuanYi Micro Hei")};
    return families;
}

QFont styleFont(const QFont &base, const LetterTable &table)
{
    if (!table.utf8())
        return base;
    const QSet<char32_t> characters = charactersOf(table);
    if (drawnBy(base, QString(), characters) == characters.size())
        return base;
    QString best;
    int bestDrawn = -1;
    for (const QString &family : styleFontFamilies()) {
        QFont candidate = base;
        candidate.setFamilies({family});
        const int drawn = drawnBy(candidate, family, characters);
        if (drawn > bestDrawn) {
            best = family;
            bestDrawn = drawn;
        }
        if (drawn == characters.size())
            break;
    }
    if (bestDrawn < 0)
        return base;
    // The base font next, for what the chosen face lacks (decorations, other characters of
    // the nick), then the rest.
    QStringList families = {best};
    families += base.families().isEmpty() ? QStringList{base.family()} : base.families();
    for (const QString &family : styleFontFamilies()) {
        if (family != best)
            families.append(family);
    }
    QFont font = base;
    font.setFamilies(families);
    return font;
}
