#include "Graphemes.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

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
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = clusters.toNextBoundary(); p > 0; p = clusters.toNextBoundary())
        boundaries.append(p);
    return boundaries;
}

qsizetype graphemeCount(QStringView text)
{
    if (oneClusterPerCharacter(text))
        return text.size();
    return graphemeBoundaries(text).size() - 1;
}
