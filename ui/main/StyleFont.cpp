#include "StyleFont.h"

#include <LetterTable.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <cmath>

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

// The weight of the family's faces nearest to the one asked for, a lighter one first.
int nearestWeight(const QString &family, int wanted)
{
    int best = -1;
    for (const QString &style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        if (weight < 0)
            continue;
        const auto better = [&] {
            if (best < 0)
                return true;
            const int d = std::abs(weight - wanted), bestD = std::abs(best - wanted);
            return d < bestD || (d == bestD && weight < best);
        };
        if (better())
            best = weight;
    }
    return best < 0 ? wanted : best;
}

// How far the ink of the characters reaches past their own advance, to the right, plus
// how far it reaches left of their start: a space narrower than that is drawn over.
qreal overhang(const QFont &font, const QSet<char32_t> &characters)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return 0;
    qreal right = 0, left = 0;
    for (const char32_t code : characters) {
        if (!raw.supportsCharacter(code))
            continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
        if (glyphs.size() != 1)
            continue;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        if (advances.isEmpty() || advances[0].x() <= 0)
            continue; // a combining mark sits on its letter
        const QRectF ink = raw.boundingRect(glyphs[0]);
        right = qMax(right, ink.right() - advances[0].x());
        left = qMax(left, -ink.left());
    }
    return right + left;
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
    font.setWeight(QFont::Weight(nearestWeight(best, base.weight())));
    QFont face = font;
    face.setFamilies({best});
    const qreal over = overhang(face, characters);
    if (over > 0)
        font.setWordSpacing(std::ceil(over));
    return font;
}
