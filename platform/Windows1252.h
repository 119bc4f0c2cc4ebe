#pragma once
// The Western European ANSI code page (Windows-1252): Latin-1 with 27 printable
// characters at 0x80-0x9F. The five unassigned bytes there (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same value, so every byte decodes and
// every decoded text encodes back to the same bytes.

#include <QByteArray>
#include <QString>

QString decodeWindows1252(const QByteArray &bytes);

// The bytes of a text; ok becomes false when a character has no byte in the code page
// (such a character is written as '?').
QByteArray encodeWindows1252(const QString &text, bool *ok = nullptr);

// Whether every character of the text has a byte in the code page.
bool fitsWindows1252(const QString &text);
