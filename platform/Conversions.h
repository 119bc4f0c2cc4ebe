#pragma once
// Conversions between numbers, flags and their text forms. The decimal separator of
// number text follows the user's regional format through QLocale(), so
// QLocale::setDefault switches it; digits and the minus sign are always ASCII.

#include <QString>
#include <QtGlobal>

// Reads the number at the start of a text. Blanks (space, tab, line feed) are skipped
// anywhere; an optional sign, digits, the period as the only decimal separator and an
// optional exponent are read up to the first other character. Never fails: a text with
// no leading number reads as 0.
double leadingNumber(const QString &text);

// The whole text, blanks around it allowed, must be a number: in the regional format,
// or as numberText writes it (ASCII digits and minus, the format's decimal separator).
// Anything else throws TypeMismatchError.
double strictNumber(const QString &text);

// A double in general form: ASCII digits and minus sign, the regional format's decimal
// separator, no group separators, no trailing zeros, no decimal part for whole
// numbers, at most 15 significant digits.
QString numberText(double value);

// "True" or "False".
QString flagText(bool value);

// "True" and "False" in any letter case, or a number (true when not zero); anything
// else throws TypeMismatchError.
bool readFlag(const QString &text);

// To the nearest integer, ties to even; outside -32768..32767 throws OverflowError.
qint16 roundToInt16(double value);

// strictNumber, then roundToInt16.
qint16 readInt16(const QString &text);
