#pragma once
// A viewer system: a system on which other people see a name (a phone's version, this
// computer), and the code points its fonts draw. Anything else shows there as a box.
// Read from a small text file of its own (see the README for the format), or, for this
// computer, from its installed fonts when first asked.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Code points as sorted ranges that neither overlap nor touch.
class CodePointRanges
{
public:
    using Range = std::pair<char32_t, char32_t>;

    CodePointRanges() = default;
    // Any order, overlapping or not.
    explicit CodePointRanges(std::vector<Range> ranges);

    bool contains(char32_t c) const;
    const std::vector<Range> &ranges() const { return m_ranges; }
    qint64 count() const;

private:
    std::vector<Range> m_ranges;
};

class ViewerSystem
{
public:
    QString name;
    QString source; // where its code points come from
    QString file;   // the file it was read from; empty for this computer

    ViewerSystem() = default;
    ViewerSystem(QString name, QString source, QString file, CodePointRanges drawn);
    // A system whose code points are found when first asked for (this computer's fonts).
    ViewerSystem(QString name, QString source, std::function<CodePointRanges()> find);

    // Whether its fonts have a glyph for the code point.
    bool draws(char32_t c) const { return coverage().drawn.contains(c); }
    // Whether it draws every emoji character this program's Unicode data knows: then its
    // emoji are at least that new, and it draws each recommended emoji sequence of that
    // data as one picture.
    bool drawsEveryEmoji() const { return coverage().everyEmoji; }
    const CodePointRanges &drawn() const { return coverage().drawn; }

private:
    struct Coverage
    {
        CodePointRanges drawn;
        bool everyEmoji = false;
    };
    struct Lazy;
    const Coverage &coverage() const;

    std::shared_ptr<Lazy> m_lazy; // shared by copies, so a system is found once
};

// Reads a viewer file. On failure returns nothing and error says, naming the file and
// the line, why it cannot be used. Only a regular file is read, and reading never waits
// on a pipe or a device.
std::optional<ViewerSystem> readViewerFile(const QString &path, QString *error);
// The same for text already read (path only names it in messages).
std::optional<ViewerSystem> parseViewer(const QString &text, const QString &path, QString *error);

// What of a text a system cannot show whole, once each in the order met: each character
// it has no glyph for, and each emoji sequence (joined with U+200D, a keycap, a flag, a
// skin tone) it is not known to draw as one picture. Characters that are never drawn
// (joiners, variation selectors) are never counted.
std::vector<QString> unshownOn(const QString &text, const ViewerSystem &system);
bool showsWhole(const QString &text, const ViewerSystem &system);

// What unshownOn found, for a reader: each piece followed by its code points,
// "𝐍 (U+1D40D) 👨‍👩‍👧 (U+1F468 U+200D U+1F469 U+200D U+1F467)".
QString describeUnshown(const std::vector<QString> &pieces);

// The stretches of a text that Unicode recommends drawing as one emoji picture each (an
// emoji, a joined family, a hand with its skin tone, a flag, a keycap), as start and
// length in UTF-16 units, in order.
std::vector<std::pair<qsizetype, qsizetype>> emojiPictures(const QString &text);
