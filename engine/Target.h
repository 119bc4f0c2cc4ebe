#pragma once
// A target: one place a name is used (a game's display name, a chat username ...) and
// the rules that place puts on it, read from a small text file of its own. See the
// README for the file format.

#include "CharClass.h"

#include <QString>
#include <QStringList>

#include <optional>

// How a place counts a name's length.
enum class LengthUnit {
    CodePoints,    // every character once, whatever its encoding
    Utf16Units,    // characters outside the Basic Multilingual Plane count twice
    Graphemes,     // what a reader sees as one character: a letter with its accents
    Utf8Bytes,     // bytes of UTF-8: an accented letter counts two, most emoji four
};

// A bound on the length, counted in one unit.
struct LengthBound
{
    int min = 1;
    int max = -1; // no maximum
    LengthUnit unit = LengthUnit::CodePoints;

    // "3-16 characters", "up to 32 bytes", "at least 2 characters".
    QString words() const;
};

class Target
{
public:
    QString name;
    QString kind;    // "username", "display name" ...
    QString source;  // where the rules come from
    QString checked; // when they were last checked there
    QString file;    // the file it was read from

    int minLength = 1;
    int maxLength = -1; // no maximum
    LengthUnit unit = LengthUnit::CodePoints;
    // A second bound in another unit, where the place counts twice (characters and bytes).
    std::optional<LengthBound> secondLength;
    CharClass allowed;
    CharClass denied; // named by deny:, kept to tell a joined emoji from a denied joiner
    CharClass notFirst;
    CharClass notLast;
    CharClass notTogether; // no two of these may stand next to each other
    bool smallLettersOnly = false;
    bool oneScript = false;                // scripts: one
    bool compatibilityCharacters = true;   // compatibility-characters: no refuses 𝔑, Ｎ, Ⓝ
    int maxMarks = -1;                     // marks-per-character; -1: any number
    QStringList notContaining;   // compared without regard to case
    QStringList notEqual;        // the same
    QStringList notStartingWith; // the same

    // The text's length in the target's own unit.
    int lengthOf(const QString &text) const;
    // Whether one character may appear at all (its place in the name aside).
    bool allows(char32_t c) const;
    // The first reason the text does not fit, in a few plain words; empty when it fits.
    QString firstProblem(const QString &text) const;
    // The length rule in words: "3-16 characters", "up to 32 bytes"; with the second
    // bound after a comma.
    QString lengthRule() const;

private:
    LengthBound firstLength() const { return {minLength, maxLength, unit}; }
    // Why this one character may not be in the name at all; empty when it may.
    QString characterProblem(char32_t c) const;
};

// The length of a text counted in a unit.
int lengthIn(const QString &text, LengthUnit unit);

// A character as the user reads it in a reason: the character and its code point, or
// the code point alone where the character would not show.
QString describeCharacter(char32_t c);
// A character where a reason names it alone: itself where it shows, else its code point.
QString shownCharacter(char32_t c);

// Reads a target file: only a plain file (a link to one is followed), never waiting on
// a pipe or a device. On failure returns nothing and error says, naming the file and
// the line, why it cannot be used, without repeating what a file that is no target
// file holds.
std::optional<Target> readTargetFile(const QString &path, QString *error);
// The same for text already read (path only names it in messages).
std::optional<Target> parseTarget(const QString &text, const QString &path, QString *error);
