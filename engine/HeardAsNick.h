#pragma once
// Variants a screen reader's voice hears as the nick, at a bearable cost. Hearing a
// whole variant takes the voice a millisecond or more, and most random variants of most
// styles are spelled out, so drawing blindly and hearing each would rarely finish. The
// voice is asked instead, once for the nick, about each look-alike (the nick with that
// look-alike in place of its letter wherever it stands) and each decoration character
// (the nick framed by it and its mirror image); the draw keeps only those heard as the
// nick, and each variant is heard whole once more, since what stands together can
// change what the voice makes of a word.

#include "DecorationPair.h"
#include "LetterTable.h"

#include <QString>

class Voice;

class HeardAsNick
{
public:
    // table: the look-alikes to choose from (a target's, when one is chosen);
    // decorationChars: the decoration characters to choose from.
    HeardAsNick(Voice &voice, const QString &nick, const LetterTable &table, const QString &decorationChars);

    // Why no variant of the nick can be heard as it (the voice is not available, or the
    // user's own pair, when given, is spelled out); empty when variants can be made.
    QString problem(const DecorationPair *own = nullptr) const;

    // The table with only the look-alikes heard as their letter in this nick: a letter
    // with none left stays itself.
    const LetterTable &table() const { return m_table; }
    // The decoration characters the voice passes over around this nick.
    const QString &decorationChars() const { return m_decorationChars; }

    // Whether the voice hears the variant as the nick.
    bool heard(const QString &variant) const;

private:
    Voice &m_voice;
    QString m_nick;
    QString m_problem;
    LetterTable m_table;
    QString m_decorationChars;
};
