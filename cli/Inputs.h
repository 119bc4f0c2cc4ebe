#pragma once
// What the verbs read: the texts given or the lines of standard input, the targets, the
// names of the styles.

#include <Engine.h>

#include <QString>
#include <QStringList>

#include <functional>

// Calls each for every text given, or, for "-" or none, for every line of standard
// input as it comes (LF or CR LF ends a line; bytes that are not UTF-8 are kept as
// ArgumentText.h keeps them). each returns false to stop. Returns ExitDone, or
// ExitFileFailure when standard input could not be read, which is said.
int forEachText(const QStringList &given, const std::function<bool(const QString &text)> &each);

// Every target; a file that was refused is said on standard error, the others serve.
TargetList loadTargetsSaying();

// Classic first, then the shipped styles.
QStringList styleNames();

// Why the name is no target of the list, with the nearest one, as a usage error.
int unknownTarget(const TargetList &list, const QString &name);
