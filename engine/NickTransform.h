#pragma once
// Turns a normal nick into a modified nick: every ASCII letter becomes a look-alike
// picked at random from its slot of the letter table. A UTF-8 table (a style) may give
// the digits look-alikes too, and styles a letter with diacritics as its base letter
// followed by the marks (unless it keeps accented letters as typed, as the enclosed
// styles do); with a Windows-1252 table (Classic) all else stays as it is.

#include <QString>
#include <QStringList>

class LetterTable;
class RandomSource;

// The text that replaces one character: a look-alike of an ASCII letter, or the
// character itself. A and a pick from the same line unless the table keeps the cases
// apart. A letter whose slot has no look-alikes comes back unchanged.
// Each letter costs one reseed and one draw, and so does a digit that has a line of its
// own and, with a UTF-8 table, a letter with diacritics; other characters cost neither,
// nor does a letter that a table keeping accented letters as typed keeps.
QString ModifyLetter(const QString &letter, const LetterTable &table, RandomSource &random);
QString ModifyLetter(const QString &letter);

// How many of a line's look-alikes, from the first, a draw can give: all but the last,
// which is never drawn (letter files end their lines with a space), except that a line of
// one look-alike gives that one.
qsizetype drawableLookAlikes(const QStringList &pieces);

// ModifyLetter of each character in order, joined. A character is a code point: a
// surrogate pair passes through whole. A right-to-left table writes the result
// backwards, a grapheme cluster at a time; the picks are made in the nick's order.
QString ModifyNick(const QString &nick, const LetterTable &table, RandomSource &random);
QString ModifyNick(const QString &nick);
