#include "NickTransform.h"

#include "LetterTable.h"
#include "RandomSource.h"

#include <cmath>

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

// One letter's pick: the caller has checked that the character is a letter. Returns
// nullptr when the slot has nothing to pick from.
const QString *pickLookAlike(int slot, bool small, const LetterTable &table, RandomSource &random)
{
    const QStringList &pieces = table.pieces(slot, small);
    random.ReseedRandom();
    // The factor is the number of the last piece, not the count: the last look-alike
    // of a line is never picked, which is why letter files end their lines with a space.
    const qsizetype last = pieces.size() - 1;
    const double r = random.NextRandom();
    if (pieces.isEmpty())
        return nullptr;
    const auto k = qsizetype(std::floor(double(last) * r));
    return &pieces[k];
}
} // namespace

QString ModifyLetter(const QString &letter, const LetterTable &table, RandomSource &random)
{
    if (letter.isEmpty())
        return letter;
    const char16_t code = letter.at(0).unicode();
    const int slot = slotOf(code);
    if (slot < 0 || letter.size() != 1)
        return letter;
    const QString *pick = pickLookAlike(slot, code >= u'a', table, random);
    return pick ? *pick : letter;
}

QString ModifyLetter(const QString &letter)
{
    return ModifyLetter(letter, programLetterTable(), programRandom());
}

QString ModifyNick(const QString &nick, const LetterTable &table, RandomSource &random)
{
    QString result;
    result.reserve(nick.size() * 2);
    const qsizetype length = nick.size();
    for (qsizetype p = 0; p < length; ++p) {
        const QChar c = nick.at(p);
        const int slot = slotOf(c.unicode());
        if (slot < 0) {
            result.append(c); // a surrogate pair goes through as its two halves, in order
            continue;
        }
        const QString *pick = pickLookAlike(slot, c.unicode() >= u'a', table, random);
        if (pick)
            result.append(*pick);
        else
            result.append(c);
    }
    return result;
}

QString ModifyNick(const QString &nick)
{
    return ModifyNick(nick, programLetterTable(), programRandom());
}
