#include "Decorations.h"

#include "Graphemes.h"
#include "RandomSource.h"

#include <cmath>

const std::array<char16_t, 32> WeirdCharSet = {
    u'(', u')', u'[', u']', u'{', u'}', u'<', u'>', u'/', u'\\', 0x00AB, 0x00BB, u'`', 0x00B4,
    u'+', u'"', u'*', u'\'', u',', u'-', u'.', u':', u';', u'=', u'^', u'_', u'~', 0x00A6,
    0x00A8, 0x00AD, 0x00AF, 0x00B7,
};

const std::array<MirrorPair, 7> MirrorPairs = {{
    {u'(', u')'},
    {u'[', u']'},
    {u'{', u'}'},
    {u'<', u'>'},
    {u'/', u'\\'},
    {0x00AB, 0x00BB},
    {u'`', 0x00B4},
}};

QString RandomWeirdChars(quint8 randomCount, qint16 count, RandomSource &random)
{
    random.ReseedRandom();
    int n = count;
    if (randomCount == 1)
        n = int(std::floor(random.NextRandom() * 10.0)) + 1;

    QString result;
    result.reserve(qMax(n, 0));
    for (int i = 0; i < n; ++i) {
        const auto position = std::size_t(std::floor(random.NextRandom() * double(WeirdCharSet.size())));
        result.append(QChar(WeirdCharSet[position]));
    }
    return result;
}

QString RandomWeirdChars(quint8 randomCount, qint16 count)
{
    return RandomWeirdChars(randomCount, count, programRandom());
}

char16_t mirrorPartner(char16_t c)
{
    for (const MirrorPair &pair : MirrorPairs) {
        if (c == pair.first)
            return pair.second;
        if (c == pair.second)
            return pair.first;
    }
    return c;
}

QString MirrorWeird(const QString &decoration)
{
    QString result;
    result.reserve(decoration.size());
    if (oneClusterPerCharacter(decoration)) {
        // The decorations the program makes itself, and all ASCII text: no need to ask
        // where the clusters end.
        for (qsizetype p = decoration.size() - 1; p >= 0; --p)
            result.append(QChar(mirrorPartner(decoration.at(p).unicode())));
        return result;
    }
    const GraphemeBoundaries clusters = graphemeBoundaries(decoration);
    for (qsizetype k = clusters.size() - 1; k > 0; --k) {
        const qsizetype begin = clusters[k - 1];
        const qsizetype end = clusters[k];
        if (end - begin == 1)
            result.append(QChar(mirrorPartner(decoration.at(begin).unicode())));
        else
            result.append(QStringView(decoration).mid(begin, end - begin)); // a letter and its marks, a flag ...
    }
    return result;
}
