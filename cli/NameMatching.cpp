#include "NameMatching.h"

#include <algorithm>
#include <vector>

QString nameMatching(const QString &name, const QStringList &names)
{
    if (names.contains(name))
        return name;
    for (const QString &known : names) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return QString();
}

namespace {
// Levenshtein distance over case-folded text.
qsizetype editDistance(const QString &a, const QString &b)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    std::vector<qsizetype> row(std::size_t(y.size()) + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        row[std::size_t(j)] = j;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const qsizetype above = row[std::size_t(j)];
            const qsizetype change = diagonal + (x.at(i - 1) == y.at(j - 1) ? 0 : 1);
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, change});
            diagonal = above;
        }
    }
    return row.back();
}
} // namespace

QString nearestName(const QString &name, const QStringList &names)
{
    QString nearest;
    qsizetype best = -1;
    // A long argument is not a misspelt style; comparing with it would only cost time.
    const QString probe = name.left(200);
    for (const QString &known : names) {
        const qsizetype distance = editDistance(probe, known);
        if (best < 0 || distance < best) {
            best = distance;
            nearest = known;
        }
    }
    return nearest;
}
