#pragma once
// A target: one place a name is used (a game's display name, a chat username ...) and
// the rules that place puts on it, read from a small text file of its own. See the
// README for the file format.

#include "CharClass.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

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

// Why a text does not fit a target, as data: found without making any text, and put
// into words (Target::words) only where it is shown. Two equal problems read the same.
struct TargetProblem
{
    enum Kind : quint8 {
        None,
        TooLong,           // count of limit, in unit
        TooShort,          // the same
        NotAllowed,        // c
        SmallLettersOnly,  // c
        CompatibilityForm, // c
        TooManyMarks,      // on c (0: at the start), count of limit
        MixedScripts,      // c, of scripts, after the text's own
        Together,          // other, then c
        NotFirst,          // c
        NotLast,           // c
        NotEqual,          // word: the index of the word among the rule's
        NotContaining,     // the same
        NotStartingWith,   // the same
    };
    Kind kind = None;
    LengthUnit unit = LengthUnit::CodePoints;
    char32_t c = 0;
    char32_t other = 0;
    int count = 0;
    int limit = 0;
    int word = 0;
    // MixedScripts: the scripts of the text before c, and c's, each by the one a
    // message names (CharacterProperties::scriptName).
    int script = -1;
    int ownScript = -1;

    explicit operator bool() const { return kind != None; }
    bool operator==(const TargetProblem &o) const
    {
        return kind == o.kind && unit == o.unit && c == o.c && other == o.other && count == o.count && limit == o.limit
            && word == o.word && script == o.script && ownScript == o.ownScript;
    }
};
size_t qHash(const TargetProblem &problem, size_t seed = 0);

// A text made ready to be checked against many targets: its code points and lengths
// worked out once. It refers to the text, which must outlive it.
class TargetText
{
public:
    explicit TargetText(const QString &text);
    const QString &text() const { return m_text; }
    const QVarLengthArray<char32_t, 64> &codes() const { return m_codes; }
    int length(LengthUnit unit) const;

private:
    const QString &m_text;
    QVarLengthArray<char32_t, 64> m_codes;
    int m_utf8Bytes = 0;
    mutable int m_graphemes = -1;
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
    // The same reason as data, none when it fits; words() says it.
    TargetProblem problemIn(const QString &text) const;
    TargetProblem problemIn(const TargetText &text) const;
    QString words(const TargetProblem &problem) const;
    // The length rule in words: "3-16 characters", "up to 32 bytes"; with the second
    // bound after a comma.
    QString lengthRule() const;

private:
    LengthBound firstLength() const { return {minLength, maxLength, unit}; }
    // Why this one character may not be in the name at all; none when it may.
    TargetProblem::Kind characterProblem(char32_t c) const;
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
