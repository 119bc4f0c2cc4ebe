#include "NickTransform.h"

#include "Graphemes.h"
#include "LetterTable.h"
#include "RandomSource.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

qsizetype drawableLookAlikes(const QStringList &pieces)
{
    return pieces.isEmpty() ? 0 : std::max<qsizetype>(1, pieces.size() - 1);
}

namespace {
// The slot of an ASCII letter, or -1 for any other character. The case only chooses
// between the slot's two lines, which are one and the same unless the letter file
// keeps the cases apart.
int slotOf(char32_t code)
{
    if (code >= U'A' && code <= U'Z')
        return int(code - U'A');
    if (code >= U'a' && code <= U'z')
        return int(code - U'a');
    return -1;
}

// One letter's pick from its look-alikes, one of drawableLookAlikes. Returns nullptr
// when there is nothing to pick from; the reseed and the draw happen all the same.
const QString *pickLookAlike(const QStringList &pieces, RandomSource &random)
{
    random.ReseedRandom();
    // The factor is the number of the last piece, not the count.
    const qsizetype last = pieces.size() - 1;
    const double r = random.NextRandom();
    if (pieces.isEmpty())
        return nullptr;
    const auto k = qsizetype(std::floor(double(last) * r));
    return &pieces[k];
}

// Appends what replaces the character at p and moves p past it. An ASCII letter picks
// from its slot, a digit from its own line when the table has one. In a UTF-8 table a
// letter with diacritics picks for its base letter and keeps its marks after the pick
// (canonical decomposition); a Windows-1252 table, Classic's, changes ASCII letters only.
void appendModified(QString &result, const QString &nick, qsizetype &p, const LetterTable &table,
                    RandomSource &random)
{
    const QChar c = nick.at(p++);
    const char16_t code = c.unicode();
    const int slot = slotOf(code);
    if (slot >= 0) {
        const QString *pick = pickLookAlike(table.pieces(slot, code >= u'a'), random);
        if (pick)
            result.append(*pick);
        else
            result.append(c);
        return;
    }
    if (code >= u'0' && code <= u'9') {
        const QStringList &pieces = table.digitPieces(code - u'0');
        if (pieces.isEmpty()) {
            result.append(c); // no line for the digit: nothing drawn, as for any character
            return;
        }
        const QString *pick = pickLookAlike(pieces, random);
        if (pick)
            result.append(*pick);
        else
            result.append(c);
        return;
    }
    // Latin letters with diacritics all lie in the Basic Multilingual Plane; a surrogate
    // pair goes through as its two halves, in order.
    if (code < 0xC0 || !table.utf8() || QChar::decompositionTag(code) != QChar::Canonical) {
        result.append(c);
        return;
    }
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    const char16_t base = decomposed.at(0).unicode();
    const int baseSlot = slotOf(base);
    if (baseSlot < 0) {
        result.append(c); // a Greek or Cyrillic letter with its accent stays as it is
        return;
    }
    // The marks follow the whole look-alike, so with a look-alike of several characters
    // they sit on its last one.
    const QString *pick = pickLookAlike(table.pieces(baseSlot, base >= u'a'), random);
    if (pick)
        result.append(*pick).append(QStringView(decomposed).mid(1));
    else
        result.append(c);
}
} // namespace

QString ModifyLetter(const QString &letter, const LetterTable &table, RandomSource &random)
{
    // One character only: a text of more (or a surrogate pair) comes back as it is.
    if (letter.size() != 1)
        return letter;
    QString result;
    qsizetype p = 0;
    appendModified(result, letter, p, table, random);
    return result;
}

QString ModifyLetter(const QString &letter)
{
    return ModifyLetter(letter, programLetterTable(), programRandom());
}

QString ModifyNick(const QString &nick, const LetterTable &table, RandomSource &random)
{
    QString result;
    result.reserve(nick.size() * 2);
    if (!table.rightToLeft()) {
        for (qsizetype p = 0; p < nick.size();)
            appendModified(result, nick, p, table, random);
        return result;
    }
    // A style read upside down or in a mirror writes the nick backwards. The picks are
    // made in the nick's order; then each character with its marks (a grapheme cluster:
    // a letter with its accent, a flag, a joined emoji) moves whole, its look-alike and
    // marks in their order.
    const GraphemeBoundaries clusters = graphemeBoundaries(nick);
    QVarLengthArray<qsizetype, 64> starts; // where each cluster's text begins in result
    for (qsizetype k = 1; k < clusters.size(); ++k) {
        starts.append(result.size());
        for (qsizetype p = clusters[k - 1]; p < clusters[k];)
            appendModified(result, nick, p, table, random);
    }
    starts.append(result.size());
    QString backwards;
    backwards.reserve(result.size());
    for (qsizetype i = starts.size() - 1; i > 0; --i)
        backwards.append(QStringView(result).mid(starts[i - 1], starts[i] - starts[i - 1]));
    return backwards;
}

QString ModifyNick(const QString &nick)
{
    return ModifyNick(nick, programLetterTable(), programRandom());
}
