#pragma once
// Telling UTF-8 text files from Windows-1252 ones, and cutting decoded text into lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether the bytes are UTF-8 text: they start with the byte-order mark, or they are
// well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) holding
// at least one multi-byte sequence. Plain ASCII is not counted as UTF-8: it reads the
// same either way, and Windows-1252 keeps the older reading.
bool isUtf8Text(const QByteArray &bytes);

// The text of UTF-8 bytes, without a leading byte-order mark.
QString decodeUtf8Text(const QByteArray &bytes);

// The lines of a text: a line ends at CR LF or at a lone CR and the line end is not part
// of it; a lone LF is an ordinary character. The last line need not have a line end,
// and a line end at the very end starts no further line. An empty text has no lines.
QStringList splitTextLines(const QString &text);
