#pragma once
// What the verbs read: the texts given or the lines of standard input, the targets, the
// names of the styles, the letter table the options name.

#include <Engine.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class ParsedOptions;

// Whether the texts are to come from standard input: "-", or none given.
bool textsFromStandardInput(const QStringList &given);
// The texts given, or the lines of standard input for "-" or none.
QStringList textsFrom(const QStringList &given);

// Every target; a file that was refused is said on standard error, the others serve.
TargetList loadTargetsSaying();

// Classic first, then the shipped styles.
QStringList styleNames();

// The first character that has no place on an output line (C0, DEL, C1), or -1.
qsizetype controlCharacterIn(const QString &text);

// The letter file the options name: --letters FILE, -s NAME, or Classic's for neither.
struct LetterSource
{
    QString shownName;    // as the messages give it
    QByteArray path;      // as the system knows it
    bool fromStandardInput = false;
    bool chosen = false;  // a file of the user's own, held to the size bound
};
// Nothing when the options name none rightly, which is said; status is then the exit
// status.
std::optional<LetterSource> letterSourceFrom(const ParsedOptions &options, int *status);
// Fills the table from the file; false when it cannot be used, which is said.
bool loadLetterSource(LetterTable &table, const LetterSource &source);
