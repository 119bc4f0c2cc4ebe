#pragma once
// Command-line arguments as text, without losing the bytes of one that is not UTF-8
// (a file name made in another encoding): each such byte is kept as a lone surrogate
// U+DC80 to U+DCFF, and turned back into the same byte on the way out.

#include <QByteArray>
#include <QString>
#include <QStringList>

QString decodeArgument(const QByteArray &bytes);
QByteArray encodeArgument(const QString &text);

// The whole command line so decoded, the program's name first: the window and the
// command line read their arguments through this one way.
QStringList decodeArguments(int argc, char *argv[]);

// The name the program was started by (argv[0] without its folder), for messages;
// fallback when there is none.
QString startedName(int argc, char *argv[], const QString &fallback);
