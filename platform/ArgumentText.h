#pragma once
// Command-line arguments as text, without losing the bytes of one that is not UTF-8
// (a file name made in another encoding): each such byte is kept as a lone surrogate
// U+DC80 to U+DCFF, and turned back into the same byte on the way out.

#include <QByteArray>
#include <QString>
#include <QStringList>

// firstNotUtf8, where given, is set to the first byte that was not UTF-8, or -1.
QString decodeArgument(const QByteArray &bytes, int *firstNotUtf8 = nullptr);
QByteArray encodeArgument(const QString &text);

// The first byte of the text that was not UTF-8 (kept as U+DC80 to U+DCFF), or -1.
int notUtf8ByteIn(QStringView text);
// What is wrong with it, in the words every message uses: "byte 0xFF is not UTF-8".
QString notUtf8Text(int byte);

// The whole command line so decoded, the program's name first: the window and the
// command line read their arguments through this one way.
QStringList decodeArguments(int argc, char *argv[]);

// The name the program was started by (argv[0] without its folder), for messages;
// fallback when there is none.
QString startedName(int argc, char *argv[], const QString &fallback);
