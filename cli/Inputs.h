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

// Every viewer system; a file that was refused is said on standard error.
ViewerList loadViewersSaying();

// The systems --shown-on names, or nothing when it names one unknown (message says so).
std::optional<ShownOn> shownOnFrom(const QString &names, QString *message);

// Classic first, then the shipped styles.
QStringList styleNames();
