#pragma once
// A target: one place a name is used (a game's display name, a chat username ...) and
// the rules that place puts on it, read from a small text file of its own. See the
// README for the file format.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// A set of characters: single code points and ranges, Unicode general categories, or
// every printable character.
class CharClass
{
public:
    bool contains(char32_t c) const
    {
        if (c < 128)
            return m_ascii[c];
        return m_with.has(c) && !m_without.has(c);
    }
    bool isEmpty() const { return m_with.isEmpty(); }

    void addRange(char32_t first, char32_t last);
    // A one-letter category (L) takes in all of its two-letter ones (Lu, Ll ...).
    void addCategories(unsigned long long categories);
    void addPrintable();
    // Leaves out every character of other from now on.
    void remove(const CharClass &other);

    // Reads a rule line's items: "A-Z", "_", "U+00C0-U+024F", "\p{L}", "printable",
    // "space". Returns an empty text, or why an item cannot be read.
    QString parse(const QString &items);

private:
    struct Items
    {
        std::vector<std::pair<char32_t, char32_t>> ranges;
        unsigned long long categories = 0; // bit k: QChar::Category k
        bool printable = false;
        bool has(char32_t c) const;
        bool isEmpty() const { return ranges.empty() && categories == 0 && !printable; }
    };
    void cacheAscii();

    std::array<bool, 128> m_ascii{};
    Items m_with;
    Items m_without;
};

// How a place counts a name's length.
enum class LengthUnit {
    CodePoints,    // every character once, whatever its encoding
    Utf16Units,    // characters outside the Basic Multilingual Plane count twice
    Graphemes,     // what a reader sees as one character: a letter with its accents
    Utf8Bytes,     // bytes of UTF-8: an accented letter counts two, most emoji four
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
    CharClass allowed;
    CharClass notFirst;
    CharClass notLast;
    CharClass notTogether; // no two of these may stand next to each other
    bool smallLettersOnly = false;
    QStringList notContaining; // compared without regard to case
    QStringList notEqual;      // the same

    // The text's length in the target's own unit.
    int lengthOf(const QString &text) const;
    // Whether one character may appear at all (its place in the name aside).
    bool allows(char32_t c) const;
    // The first reason the text does not fit, in a few plain words; empty when it fits.
    QString firstProblem(const QString &text) const;
    // The length rule in words: "3-16 characters", "up to 32 bytes".
    QString lengthRule() const;
};

// A character as the user reads it in a reason: the character and its code point.
QString describeCharacter(char32_t c);

// Reads a target file. On failure returns nothing and error says, naming the file and
// the line, why it cannot be used.
std::optional<Target> readTargetFile(const QString &path, QString *error);
// The same for text already read (path only names it in messages).
std::optional<Target> parseTarget(const QString &text, const QString &path, QString *error);
