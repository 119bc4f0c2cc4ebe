#pragma once
// The lines of the program's small data files (targets, viewer systems): one
// "key: value" a line, empty lines and lines starting with # ignored, a CR before the
// line's end dropped.

#include <QString>

#include <vector>

struct KeyValueLine
{
    int number = 0; // counted from 1
    QString key;    // before the first colon, trimmed, in small letters; empty with no colon
    QString value;  // after it, trimmed
};

std::vector<KeyValueLine> keyValueLines(const QString &text);

// A file's problem as the messages say it: "FILE: line N: WHY", or "FILE: WHY" for the
// file as a whole (line 0). A control or format character in the file's name (an
// escape, a line break) is written as its code point, so it drives no terminal and
// breaks no line.
QString fileProblem(const QString &file, int line, const QString &why);
