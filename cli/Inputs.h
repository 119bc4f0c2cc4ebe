#pragma once
// What the verbs read: the texts given or the lines of standard input, the targets, the
// names of the styles, the letter table the options name.

#include <Engine.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ParsedOptions;
class Utf8Output;

// Whether the texts are to come from standard input: "-", or none given.
bool textsFromStandardInput(const QStringList &given);

// Calls each for every text given, or, for "-" or none, for every line of standard
// input as it comes (LF or CR LF ends a line; bytes that are not UTF-8 are kept as
// ArgumentText.h keeps them). each returns false to stop. What the answers hold is sent
// on before the input is waited for, so that a program at the other end of a pipe has
// its answer to each line it wrote. Returns ExitDone, or ExitFileFailure when standard
// input could not be read, which is said.
int forEachText(const QStringList &given, Utf8Output &answers, const std::function<bool(const QString &text)> &each);

// The same texts as lines of bytes (ArgumentText.h's), handed out a batch at a time:
// as many lines as have come, up to maxLines and about maxBytes, never waiting for
// more to fill a batch, so a line typed by hand is still answered at once. each gets
// the batch and returns false to stop; the batch's room is reused, but for a long
// line's.
struct LineBatch
{
    std::vector<QByteArray> lines; // the first count of them
    qsizetype count = 0;
    qsizetype bytes = 0; // in those lines, an LF for each
};
int forEachBatch(const QStringList &given, qsizetype maxLines, qsizetype maxBytes, Utf8Output &answers,
                 const std::function<bool(const LineBatch &batch)> &each);

// Every target; a file that was refused is said on standard error, the others serve.
TargetList loadTargetsSaying();

// Every viewer system; a file that was refused is said on standard error.
ViewerList loadViewersSaying();

// The systems --shown-on names, or nothing when it names one unknown (message says so).
std::optional<ShownOn> shownOnFrom(const QString &names, QString *message);

// Classic first, then the shipped styles.
QStringList styleNames();

// Why the name is no target of the list, with the nearest one, as a usage error.
int unknownTarget(const TargetList &list, const QString &name);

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
