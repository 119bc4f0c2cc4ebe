#pragma once
// What the Unicode data says about one character, from ICU (which Qt already loads), so
// a character added to Unicode after Qt's own tables were made is known here too.

#include <QString>

#include <bitset>

namespace CharacterProperties {

// Everything but control, format, surrogate, private-use, unassigned, line- and
// paragraph-separator characters.
bool isPrintable(char32_t c);
// The character's code point as messages write it: "U+001B", "U+1D40D".
QString codePointText(char32_t c);
// Shows nothing though a name may hold it: every kind of space (White_Space) and the
// letters and symbols that are drawn empty (the Hangul fillers, the blank Braille pattern).
bool isBlank(char32_t c);
// Whether the character, written alone in a message, shows as itself: printable, not
// blank, not ignorable and not a mark that would sit on the text before it.
bool showsAlone(char32_t c);
bool isCapital(char32_t c); // Lu or Lt
char32_t toSmall(char32_t c);
// A combining mark (Mn, Mc, Me) that is a diacritic: variation selectors and the like,
// which change how a character is drawn but put nothing on it, are not counted.
bool isDiacritic(char32_t c);
// Default-ignorable: drawn as nothing of its own (joiners, variation selectors, tags).
bool isIgnorable(char32_t c);
// The diacritics in the character's canonical decomposition: 1 for é, 2 for ệ.
int diacriticsIn(char32_t c);
// The character's compatibility form (NFKC) where it differs from the character
// (𝔑 gives N, Ｎ gives N, Ⓝ gives N); an empty text where it does not.
QString compatibilityForm(char32_t c);
// A text from a file, fit to be quoted in a message: characters that would not show
// as themselves (controls, spaces other than the plain one, marks) are written as
// U+XXXX, and a long text is cut short.
QString shownText(const QString &text);
// The grapheme cluster (what a reader sees as one character) that holds the UTF-16
// position, by the current Unicode rules.
QString clusterAt(const QString &text, qsizetype position);
// Whether the text is one emoji as Unicode recommends it (RGI), joined or tagged ones too.
bool isEmojiSequence(const QString &text);

// The scripts a character belongs to (its Script_Extensions), with the writing
// systems a script is part of, so Han goes with Hiragana (Japanese) and with Hangul
// (Korean). Common and Inherited characters (digits 0-9, punctuation, marks) give an
// empty set: they go with any script.
using ScriptSet = std::bitset<256>;
ScriptSet scriptsOf(char32_t c);
// A name for the set in a message: "Latin", "Cyrillic", "Japanese"; the name of the
// script numbered so (the set's first, scriptOfName).
QString scriptName(const ScriptSet &scripts);
QString scriptName(int script);
int scriptOfName(const ScriptSet &scripts); // -1 for an empty set

} // namespace CharacterProperties
