#include "Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <memory>

namespace {
// ICU's finder, by the current Unicode rules (Qt's own, in the Qt this is built with,
// can split a character beyond U+FFFF in two). One for each thread, made when first
// needed: making one reads the rules.
icu::BreakIterator *clusterFinder()
{
    thread_local const std::unique_ptr<icu::BreakIterator> finder = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return finder.get();
}

// The finder set on the text, which must stay as it is while the finder is used; none
// where ICU has no finder to give.
icu::BreakIterator *finderOn(QStringView text)
{
    icu::BreakIterator *finder = clusterFinder();
    if (!finder)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UText *over = utext_openUChars(nullptr, reinterpret_cast<const UChar *>(text.utf16()), int64_t(text.size()), &status);
    finder->setText(over, status); // keeps a shallow copy of its own
    utext_close(over);
    return U_SUCCESS(status) ? finder : nullptr;
}
} // namespace

bool oneClusterPerCharacter(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size; ++p) {
        const char16_t c = text.at(p).unicode();
        if (c >= 0x0300 || (c == u'\r' && p + 1 < size && text.at(p + 1) == u'\n'))
            return false;
    }
    return true;
}

bool oneClusterPerCodePoint(const char32_t *codes, qsizetype count)
{
    for (qsizetype k = 0; k < count; ++k) {
        const char32_t c = codes[k];
        if (c < 0x0300) {
            if (c == U'\r' && k + 1 < count && codes[k + 1] == U'\n')
                return false;
            continue;
        }
        const auto kind = UGraphemeClusterBreak(u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK));
        if (kind != U_GCB_OTHER && kind != U_GCB_CONTROL)
            return false;
    }
    return true;
}

GraphemeBoundaries graphemeBoundaries(QStringView text)
{
    GraphemeBoundaries boundaries;
    boundaries.append(0);
    if (oneClusterPerCharacter(text)) {
        for (qsizetype p = 1; p <= text.size(); ++p)
            boundaries.append(p);
        return boundaries;
    }
    icu::BreakIterator *finder = finderOn(text);
    if (!finder) { // no rules to be had: a code point at a time
        for (qsizetype p = 0; p < text.size(); ++p) {
            if (!(text.at(p).isHighSurrogate() && p + 1 < text.size() && text.at(p + 1).isLowSurrogate()))
                boundaries.append(p + 1);
        }
        return boundaries;
    }
    for (int32_t p = finder->next(); p != icu::BreakIterator::DONE; p = finder->next())
        boundaries.append(p);
    return boundaries;
}

std::pair<qsizetype, qsizetype> clusterAround(QStringView text, qsizetype position)
{
    if (position < 0 || position >= text.size())
        return {position, position};
    icu::BreakIterator *finder = finderOn(text);
    if (!finder) {
        const bool pair = text.at(position).isHighSurrogate() && position + 1 < text.size()
                          && text.at(position + 1).isLowSurrogate();
        return {position, position + (pair ? 2 : 1)};
    }
    const int32_t end = finder->following(int32_t(position));
    return {finder->preceding(end), end};
}

qsizetype graphemeCount(QStringView text)
{
    if (oneClusterPerCharacter(text))
        return text.size();
    return graphemeBoundaries(text).size() - 1;
}
