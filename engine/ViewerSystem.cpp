#include "ViewerSystem.h"

#include "Graphemes.h"
#include "KeyValueLines.h"
#include "Target.h"

#include <Platform.h>

#include <QFile>
#include <QStringDecoder>

#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <algorithm>
#include <mutex>

namespace {
// A file of every code point Unicode has, one range a line, is still far below this.
constexpr qint64 MaxViewerFileSize = 4 * 1024 * 1024;

// The code points Unicode shows as emoji by default, as this program's ICU knows them.
const CodePointRanges &emojiCharacters()
{
    static const CodePointRanges emoji = [] {
        std::vector<CodePointRanges::Range> ranges;
        UErrorCode status = U_ZERO_ERROR;
        USet *set = uset_openEmpty();
        uset_applyIntPropertyValue(set, UCHAR_EMOJI_PRESENTATION, 1, &status);
        if (U_SUCCESS(status)) {
            const int32_t items = uset_getItemCount(set);
            for (int32_t k = 0; k < items; ++k) {
                UChar32 first = 0, last = 0;
                UErrorCode itemStatus = U_ZERO_ERROR;
                if (uset_getItem(set, k, &first, &last, nullptr, 0, &itemStatus) == 0 && U_SUCCESS(itemStatus))
                    ranges.emplace_back(char32_t(first), char32_t(last));
            }
        }
        uset_close(set);
        return CodePointRanges(std::move(ranges));
    }();
    return emoji;
}

bool drawsAll(const CodePointRanges &drawn, const CodePointRanges &wanted)
{
    if (wanted.ranges().empty())
        return false; // no emoji data: nothing can be claimed
    for (const auto &[first, last] : wanted.ranges()) {
        for (char32_t c = first; c <= last; ++c) {
            if (!drawn.contains(c))
                return false;
        }
    }
    return true;
}

// Joiners, variation selectors, tags and the like: never drawn, so never a box.
bool neverDrawn(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isVariationSelector(char32_t c)
{
    return c == 0xFE0E || c == 0xFE0F;
}

// A cluster that Unicode recommends as one emoji picture and that is more than one
// character with its variation selector: a joined sequence, a keycap, a flag, a skin tone.
bool isEmojiSequence(QStringView cluster, const QList<uint> &codes)
{
    const auto shown = std::count_if(codes.begin(), codes.end(), [](uint c) { return !isVariationSelector(c); });
    if (shown < 2)
        return false;
    return u_stringHasBinaryProperty(reinterpret_cast<const UChar *>(cluster.utf16()), int32_t(cluster.size()),
                                     UCHAR_RGI_EMOJI);
}

void addOnce(std::vector<QString> &pieces, const QString &piece)
{
    if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
        pieces.push_back(piece);
}

void checkCluster(QStringView cluster, const ViewerSystem &system, std::vector<QString> &unshown)
{
    const QList<uint> codes = cluster.toUcs4();
    if (isEmojiSequence(cluster, codes)) {
        // The data tells which characters have glyphs, not which sequences a font joins:
        // only a system with every emoji of this program's Unicode data is known to.
        const bool whole = system.drawsEveryEmoji()
            && std::all_of(codes.begin(), codes.end(), [&](uint c) { return neverDrawn(c) || system.draws(c); });
        if (!whole)
            addOnce(unshown, cluster.toString());
        return;
    }
    for (const uint c : codes) {
        if (!neverDrawn(c) && !system.draws(c))
            addOnce(unshown, QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
    }
}

std::optional<char32_t> hexCodePoint(QStringView text)
{
    if (text.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
        text = text.mid(2);
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    char32_t value = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + char32_t(digit);
    }
    if (value > 0x10FFFF)
        return std::nullopt;
    return value;
}
} // namespace

CodePointRanges::CodePointRanges(std::vector<Range> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    for (const Range &range : ranges) {
        if (!m_ranges.empty() && range.first <= m_ranges.back().second + 1)
            m_ranges.back().second = std::max(m_ranges.back().second, range.second);
        else
            m_ranges.push_back(range);
    }
}

bool CodePointRanges::contains(char32_t c) const
{
    // The first range that ends at or after c.
    const auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), c,
                                     [](const Range &range, char32_t code) { return range.second < code; });
    return it != m_ranges.end() && it->first <= c;
}

qint64 CodePointRanges::count() const
{
    qint64 total = 0;
    for (const Range &range : m_ranges)
        total += qint64(range.second) - qint64(range.first) + 1;
    return total;
}

struct ViewerSystem::Lazy
{
    std::function<CodePointRanges()> find;
    std::once_flag once;
    Coverage coverage;
};

ViewerSystem::ViewerSystem(QString name, QString source, QString file, CodePointRanges drawn)
    : name(std::move(name)), source(std::move(source)), file(std::move(file)), m_lazy(std::make_shared<Lazy>())
{
    m_lazy->find = [drawn = std::move(drawn)] { return drawn; };
}

ViewerSystem::ViewerSystem(QString name, QString source, std::function<CodePointRanges()> find)
    : name(std::move(name)), source(std::move(source)), m_lazy(std::make_shared<Lazy>())
{
    m_lazy->find = std::move(find);
}

const ViewerSystem::Coverage &ViewerSystem::coverage() const
{
    static const Coverage none;
    if (!m_lazy)
        return none;
    std::call_once(m_lazy->once, [lazy = m_lazy.get()] {
        lazy->coverage.drawn = lazy->find();
        lazy->coverage.everyEmoji = drawsAll(lazy->coverage.drawn, emojiCharacters());
        lazy->find = nullptr; // what it held is no longer needed
    });
    return m_lazy->coverage;
}

std::optional<ViewerSystem> parseViewer(const QString &text, const QString &path, QString *error)
{
    QString name;
    QString source;
    bool sourceSeen = false;
    std::vector<CodePointRanges::Range> ranges;
    auto fail = [&](int line, const QString &why) {
        if (error)
            *error = fileProblem(path, line, why);
        return std::nullopt;
    };

    for (const KeyValueLine &line : keyValueLines(text)) {
        const int number = line.number;
        const QString &key = line.key;
        const QStringView value = line.value;
        if (key.isEmpty())
            return fail(number, QStringLiteral("expected 'key: value'"));
        if (key == QLatin1String("name")) {
            if (!name.isEmpty())
                return fail(number, QStringLiteral("'name' given twice"));
            if (value.isEmpty())
                return fail(number, QStringLiteral("the name is empty"));
            if (value.contains(u','))
                return fail(number, QStringLiteral("a name may not hold a comma: lists of systems are separated by commas"));
            name = value.toString();
        } else if (key == QLatin1String("source")) {
            if (sourceSeen)
                return fail(number, QStringLiteral("'source' given twice"));
            sourceSeen = true;
            source = value.toString();
        } else if (key == QLatin1String("shows")) {
            // Any number of these lines: each adds its code points.
            for (const QStringView item : value.split(u' ', Qt::SkipEmptyParts)) {
                const qsizetype dash = item.indexOf(u'-');
                const std::optional<char32_t> first = hexCodePoint(dash < 0 ? item : item.left(dash));
                const std::optional<char32_t> last = dash < 0 ? first : hexCodePoint(item.mid(dash + 1));
                if (!first || !last)
                    return fail(number, QStringLiteral("'%1' is not a code point (hexadecimal, such as 1D400) "
                                                       "or a range of them (0041-005A)")
                                            .arg(item.toString()));
                if (*first > *last)
                    return fail(number, QStringLiteral("the range '%1' runs backwards").arg(item.toString()));
                ranges.emplace_back(*first, *last);
            }
        } else {
            return fail(number, QStringLiteral("unknown key '%1'").arg(key));
        }
    }
    if (name.isEmpty())
        return fail(0, QStringLiteral("no 'name:' line"));
    if (ranges.empty())
        return fail(0, QStringLiteral("no 'shows:' line: the system would draw nothing"));
    return ViewerSystem(name, source, path, CodePointRanges(std::move(ranges)));
}

std::optional<ViewerSystem> readViewerFile(const QString &path, QString *error)
{
    const FileBytes file = readFileBytes(QFile::encodeName(path), MaxViewerFileSize, FileKinds::RegularOnly);
    if (file.outcome != FileBytes::Read) {
        if (error) {
            switch (file.outcome) {
            case FileBytes::TooLarge: *error = fileProblem(path, 0, QStringLiteral("too large for a viewer file")); break;
            case FileBytes::NotRegular: *error = fileProblem(path, 0, QStringLiteral("not a regular file")); break;
            case FileBytes::Folder: *error = fileProblem(path, 0, QStringLiteral("a folder, not a file")); break;
            default: *error = fileProblem(path, 0, file.error); break;
            }
        }
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(file.bytes);
    if (decoder.hasError()) {
        if (error)
            *error = fileProblem(path, 0, QStringLiteral("not UTF-8 text"));
        return std::nullopt;
    }
    return parseViewer(text, path, error);
}

namespace {
// Visits the text's grapheme clusters in order, with where each starts.
template <typename F>
void forEachCluster(const QString &text, F &&visit)
{
    const GraphemeBoundaries boundaries = graphemeBoundaries(text);
    for (qsizetype k = 0; k + 1 < boundaries.size(); ++k)
        visit(boundaries[k], QStringView(text).mid(boundaries[k], boundaries[k + 1] - boundaries[k]));
}
} // namespace

std::vector<QString> unshownOn(const QString &text, const ViewerSystem &system)
{
    std::vector<QString> unshown;
    forEachCluster(text, [&](qsizetype, QStringView cluster) { checkCluster(cluster, system, unshown); });
    return unshown;
}

std::vector<std::pair<qsizetype, qsizetype>> emojiPictures(const QString &text)
{
    std::vector<std::pair<qsizetype, qsizetype>> pictures;
    // Every emoji has a character from U+203C on, or the emoji variation selector.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x203C; }))
        return pictures;
    forEachCluster(text, [&](qsizetype start, QStringView cluster) {
        if (u_stringHasBinaryProperty(reinterpret_cast<const UChar *>(cluster.utf16()), int32_t(cluster.size()),
                                      UCHAR_RGI_EMOJI))
            pictures.emplace_back(start, cluster.size());
    });
    return pictures;
}

bool showsWhole(const QString &text, const ViewerSystem &system)
{
    return unshownOn(text, system).empty();
}

QString describeUnshown(const std::vector<QString> &pieces)
{
    QStringList described;
    for (const QString &piece : pieces) {
        const QList<uint> codes = piece.toUcs4();
        if (codes.size() == 1) {
            described.append(describeCharacter(char32_t(codes.first())));
            continue;
        }
        QStringList numbers;
        for (const uint c : codes)
            numbers.append(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper());
        described.append(piece + QStringLiteral(" (") + numbers.join(u' ') + u')');
    }
    return described.join(u' ');
}
