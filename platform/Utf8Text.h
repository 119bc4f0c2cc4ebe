#pragma once
// Telling UTF-8 text files from Windows-1252 ones.

#include <QByteArray>

// Whether the bytes are UTF-8 text: they start with the byte-order mark, or they are
// well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) holding
// at least one multi-byte sequence. Plain ASCII is not counted as UTF-8: it reads the
// same either way, and Windows-1252 keeps the older reading.
bool isUtf8Text(const QByteArray &bytes);

// The length of the well-formed UTF-8 sequence that starts at p, with left bytes
// available: 1 for ASCII, 2 to 4 for a multi-byte sequence, 0 when it is not one.
int utf8SequenceLength(const unsigned char *p, qsizetype left);
