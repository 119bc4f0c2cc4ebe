#pragma once
// The decorations that frame a modified nick: random runs of decoration characters
// and their mirror images.

#include <QString>
#include <QtGlobal>

#include <array>

class RandomSource;

// The 32 decoration characters, in order.
extern const std::array<char16_t, 32> WeirdCharSet;

struct MirrorPair
{
    char16_t first;
    char16_t second;
};
// The seven pairs that mirroring swaps: the first 14 characters of WeirdCharSet.
extern const std::array<MirrorPair, 7> MirrorPairs;

// The character's partner in MirrorPairs, or the character itself.
char16_t mirrorPartner(char16_t c);

// A run of decoration characters. When randomCount is 1 its length is drawn from
// 1 to 10 and count is ignored; otherwise it is count long (empty for 0 or less).
// One reseed, then the length draw if any, then one draw per character.
QString RandomWeirdChars(quint8 randomCount, qint16 count, RandomSource &random);
QString RandomWeirdChars(quint8 randomCount, qint16 count);

// The text read backwards with every character of MirrorPairs turned into its partner.
// It is read backwards by what a reader sees as one character (a grapheme cluster):
// a letter keeps its accents after it, and a flag or a joined emoji stays whole.
QString MirrorWeird(const QString &decoration);
