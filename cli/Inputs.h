#pragma once
// What the verbs read: the texts given or the lines of standard input, the targets, the
// names of the styles.

#include <Engine.h>

#include <QString>
#include <QStringList>

// The texts given, or the lines of standard input for "-" or none.
QStringList textsFrom(const QStringList &given);

// Every target; a file that was refused is said on standard error, the others serve.
TargetList loadTargetsSaying();

// Classic first, then the shipped styles.
QStringList styleNames();
