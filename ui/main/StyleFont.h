#pragma once
// The font a style's variants are drawn in. Left to fall back character by character,
// the system puts a style's letters in one face and some of them, or their combining
// marks, in another: a strike that misses its letter, a script capital in sans-serif
// bold. So the face that draws the whole style goes first.

#include <QFont>
#include <QStringList>

class LetterTable;

// The families tried, in order, after the base font's own: every one comes from a font
// package the program declares (ZORBEL2_FONT_PACKAGES).
const QStringList &styleFontFamilies();

// base itself for a Windows-1252 table (Classic and its kind are drawn as they always
// were) and for a table whose every character base draws. Otherwise base with the first
// of styleFontFamilies() that draws every character of the table (letters and digits)
// put first, or, when none draws them all, the one that draws the most; the other
// families follow it for the characters it lacks. Only the fonts tried are loaded, so a
// style costs nothing until it is used.
// The face is asked for at a weight it has: a face without bold, made bold by the
// toolkit, fills the white strokes of its negative letters. And where the face's letters
// reach past their own width (Symbola's bold script), the spaces between words widen by
// as much, so a space in the nick stays a space.
QFont styleFont(const QFont &base, const LetterTable &table);
