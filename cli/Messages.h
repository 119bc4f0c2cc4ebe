#pragma once
// What the command line says on standard error, and how its lists go to standard
// output. Messages name the program as it was started and give an argument's bytes as
// the user typed them.

#include <QString>
#include <QStringList>

class Utf8Output;

// The command line's exit statuses.
enum CommandLineStatus {
    ExitDone = 0,
    ExitFileFailure = 1, // a letter file could not be used, or the output not written
    ExitUsage = 2,
};

// The name the program was started by, for its messages ("zorbel2" until it is known).
const QString &programName();
void setProgramName(const QString &name);

void printError(const QString &message);
// The message and a hint at --help; returns ExitUsage.
int usageError(const QString &message);
// Says what could not be written and why; returns ExitFileFailure.
int writeFailure(const QString &what);

// Writes out what is left in out; ExitDone, or the failure said.
int finishOutput(Utf8Output &out, const QString &what);
// Prints the lines, one a line.
int printLines(const QStringList &lines, const QString &what);
