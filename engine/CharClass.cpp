#include "CharClass.h"

#include "CharacterProperties.h"

#include <unicode/uniset.h>

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {
using Ranges = std::vector<std::pair<char32_t, char32_t>>;

std::optional<char32_t> codePointItem(const QString &item)
{
    if (item.startsWith(QLatin1String("U+"), Qt::CaseInsensitive) && item.size() >= 6 && item.size() <= 8) {
        bool ok = false;
        const uint value = item.mid(2).toUInt(&ok, 16);
        if (ok && value <= 0x10FFFF)
            return char32_t(value);
        return std::nullopt;
    }
    const QList<uint> codes = item.toUcs4();
    if (codes.size() == 1)
        return char32_t(codes.first());
    return std::nullopt;
}

Ranges rangesOf(const icu::UnicodeSet &set)
{
    Ranges ranges;
    ranges.reserve(size_t(set.getRangeCount()));
    for (int32_t k = 0; k < set.getRangeCount(); ++k)
        ranges.emplace_back(char32_t(set.getRangeStart(k)), char32_t(set.getRangeEnd(k)));
    return ranges;
}

// The characters of a property item ("\p{L}", "\p{Script=Latin}") or a named set, from
// ICU; each is worked out once, as several targets name the same ones.
std::optional<Ranges> propertyRanges(const QString &pattern)
{
    static QMutex mutex;
    static QHash<QString, std::optional<Ranges>> cache;
    const QMutexLocker lock(&mutex);
    const auto known = cache.constFind(pattern);
    if (known != cache.constEnd())
        return *known;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet set(icu::UnicodeString(reinterpret_cast<const UChar *>(pattern.utf16()), int32_t(pattern.size())),
                              status);
    std::optional<Ranges> result;
    if (U_SUCCESS(status))
        result = rangesOf(set);
    cache.insert(pattern, result);
    return result;
}

// Every character but control, format, surrogate, private-use, unassigned and the line
// and paragraph separators.
const QString PrintablePattern = QStringLiteral("[^\\p{Cc}\\p{Cf}\\p{Cs}\\p{Co}\\p{Cn}\\p{Zl}\\p{Zp}]");
// Every kind of space, and what is drawn empty though it is a letter or a symbol: the
// Hangul fillers and the blank Braille pattern.
const QString BlankPattern = QStringLiteral("[\\p{White_Space}\\u115F\\u1160\\u3164\\uFFA0\\u2800]");

Ranges merged(Ranges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    Ranges out;
    out.reserve(ranges.size());
    for (const auto &range : ranges) {
        if (!out.empty() && range.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, range.second);
        else
            out.push_back(range);
    }
    return out;
}
} // namespace

bool CharClass::containsAbove(char32_t c) const
{
    // The first range that ends at c or after it.
    const auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), c,
                                     [](const std::pair<char32_t, char32_t> &range, char32_t v) { return range.second < v; });
    return it != m_ranges.end() && it->first <= c;
}

void CharClass::assign(Ranges ranges)
{
    m_ranges = std::move(ranges);
    m_low.reset();
    for (const auto &range : m_ranges) {
        if (range.first >= Low)
            break;
        for (char32_t c = range.first; c <= range.second && c < Low; ++c)
            m_low.set(c);
    }
}

void CharClass::addRange(char32_t first, char32_t last)
{
    Ranges ranges = m_ranges;
    ranges.emplace_back(first, last);
    assign(merged(std::move(ranges)));
}

void CharClass::remove(const CharClass &other)
{
    Ranges out;
    auto cut = other.m_ranges.begin();
    for (auto range : m_ranges) {
        while (cut != other.m_ranges.end() && cut->second < range.first)
            ++cut;
        for (auto c = cut; c != other.m_ranges.end() && c->first <= range.second; ++c) {
            if (c->first > range.first)
                out.emplace_back(range.first, c->first - 1);
            if (c->second >= range.second) {
                range.first = range.second + 1; // nothing left of it
                break;
            }
            range.first = c->second + 1;
        }
        if (range.first <= range.second)
            out.push_back(range);
    }
    assign(std::move(out));
}

QString CharClass::parse(const QString &items)
{
    static const QRegularExpression propertyItem(QStringLiteral("^\\\\p\\{[A-Za-z0-9_ =.-]+\\}$"));
    Ranges ranges = m_ranges;
    const QStringList parts = items.split(u' ', Qt::SkipEmptyParts);
    for (const QString &item : parts) {
        const QString word = item.toLower();
        if (word == QLatin1String("printable") || word == QLatin1String("blank")) {
            const Ranges named = *propertyRanges(word == QLatin1String("printable") ? PrintablePattern : BlankPattern);
            ranges.insert(ranges.end(), named.begin(), named.end());
            continue;
        }
        if (word == QLatin1String("space")) {
            ranges.emplace_back(U' ', U' ');
            continue;
        }
        if (item.startsWith(QLatin1String("\\p{")) && item.endsWith(u'}')) {
            const std::optional<Ranges> property =
                propertyItem.match(item).hasMatch() ? propertyRanges(item) : std::nullopt;
            if (!property)
                return QStringLiteral("'%1' names no Unicode category, script or property").arg(CharacterProperties::shownText(item));
            ranges.insert(ranges.end(), property->begin(), property->end());
            continue;
        }
        if (const std::optional<char32_t> single = codePointItem(item)) {
            ranges.emplace_back(*single, *single);
            continue;
        }
        // A range: two characters (or code points) joined by a hyphen.
        const qsizetype dash = item.indexOf(u'-', 1);
        if (dash > 0) {
            const std::optional<char32_t> first = codePointItem(item.left(dash));
            const std::optional<char32_t> last = codePointItem(item.mid(dash + 1));
            if (first && last) {
                if (*first > *last)
                    return QStringLiteral("the range '%1' runs backwards").arg(CharacterProperties::shownText(item));
                ranges.emplace_back(*first, *last);
                continue;
            }
        }
        return QStringLiteral("'%1' is not a character, a range, a category or 'printable'").arg(CharacterProperties::shownText(item));
    }
    assign(merged(std::move(ranges)));
    return QString();
}
