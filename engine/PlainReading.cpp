#include "PlainReading.h"

#include "Decorations.h"
#include "Graphemes.h"
#include "LetterTable.h"
#include "Styles.h"


#include <algorithm>

namespace {
bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool isDecoration(QChar c)
{
    return std::find(WeirdCharSet.begin(), WeirdCharSet.end(), c.unicode()) != WeirdCharSet.end();
}

// The accents that stack on letters: where no look-alike takes them in, they join the
// letter before them when that makes one accented letter, and are dropped otherwise, so
// a letter under a pile of them still reads as the letter.
bool isStackingAccent(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The case a look-alike shared by both cases reads in: its own, or that of its
// compatibility form (the squared A reads as A), or capital when it has none.
bool readsSmall(const QString &piece)
{
    for (const QString &form : {piece, piece.normalized(QString::NormalizationForm_KC)}) {
        const QList<uint> codes = form.toUcs4();
        for (const uint c : codes) {
            if (QChar::isLower(c))
                return true;
            if (QChar::isUpper(c) || QChar::isTitleCase(c))
                return false;
        }
    }
    return false;
}
} // namespace

void PlainReader::addTable(const LetterTable &table)
{
    // Which letter (or digit) each look-alike of the table reads as, in the table's order.
    QList<QPair<QString, QChar>> entries;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QStringList &capitals = table.pieces(n, false);
        const QStringList &smalls = table.pieces(n, true);
        for (const bool small : {false, true}) {
            for (const QString &piece : small ? smalls : capitals) {
                const bool shared = (small ? capitals : smalls).contains(piece);
                const bool readSmall = shared ? readsSmall(piece) : small;
                entries.append({piece, QChar(char16_t((readSmall ? u'a' : u'A') + n))});
            }
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        for (const QString &piece : table.digitPieces(d))
            entries.append({piece, QChar(char16_t(u'0' + d))});
    }

    Backwards own;
    for (const auto &[piece, letter] : entries) {
        if (piece.isEmpty())
            continue;
        if (!own.letters.contains(piece)) {
            own.letters.insert(piece, letter);
            own.longest = std::max(own.longest, piece.size());
        }
        if (m_letters.contains(piece) || std::all_of(piece.begin(), piece.end(), isAsciiLetterOrDigit))
            continue;
        m_letters.insert(piece, letter);
        m_longest = std::max(m_longest, piece.size());
    }
    if (table.rightToLeft())
        m_backwards.append(own);
    else
        m_forwards.unite(QSet<QString>(own.letters.keyBegin(), own.letters.keyEnd()));
}

QString withoutDecorations(const QString &variant)
{
    qsizetype run = 0;
    while (run < variant.size() && isDecoration(variant.at(run)))
        ++run;
    for (qsizetype k = std::min(run, variant.size() / 2); k > 0; --k) {
        if (variant.endsWith(MirrorWeird(variant.left(k))))
            return variant.mid(k, variant.size() - 2 * k);
    }
    return variant;
}

QString PlainReader::read(const QString &variant) const
{
    const QString text = withoutDecorations(variant);
    int forwards = 0;
    const QString plain = readText(text, nullptr, &forwards);
    // A variant of a style written backwards holds look-alikes that only such a style
    // has; the one with the most of them read it.
    const Backwards *best = nullptr;
    int bestEvidence = 0;
    QString bestReading;
    for (const Backwards &backwards : m_backwards) {
        int evidence = 0;
        const QString reading = readText(text, &backwards, &evidence);
        if (evidence > bestEvidence) {
            best = &backwards;
            bestEvidence = evidence;
            bestReading = reading;
        }
    }
    if (!best)
        return plain;
    const GraphemeBoundaries clusters = graphemeBoundaries(bestReading);
    QString backwards;
    backwards.reserve(bestReading.size());
    for (qsizetype k = clusters.size() - 1; k > 0; --k)
        backwards.append(QStringView(bestReading).mid(clusters[k - 1], clusters[k] - clusters[k - 1]));
    return backwards;
}

QString PlainReader::readText(const QString &text, const Backwards *first, int *evidence) const
{
    QString result;
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size) {
        bool matched = false;
        for (const auto *table : {first ? &first->letters : nullptr, &m_letters}) {
            if (!table)
                continue;
            const qsizetype longest = table == &m_letters ? m_longest : first->longest;
            for (qsizetype length = std::min(longest, size - p); length > 0 && !matched; --length) {
                // Never cut a character outside the Basic Multilingual Plane in two.
                if (p + length < size && text.at(p + length).isLowSurrogate())
                    continue;
                const QString piece = text.mid(p, length);
                const auto found = table->constFind(piece);
                if (found != table->constEnd()) {
                    result += *found;
                    p += length;
                    matched = true;
                    if (table != &m_letters && !m_forwards.contains(piece))
                        ++*evidence;
                }
            }
            if (matched)
                break;
        }
        if (matched)
            continue;
        const qsizetype width = text.at(p).isHighSurrogate() && p + 1 < size && text.at(p + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(p, width);
        p += width;
        const char32_t code = character.toUcs4().value(0);
        if (isStackingAccent(code)) {
            // An accent the nick's letter had (é made as e and its acute) joins the
            // letter again; one that makes no single letter with it is dropped.
            if (!result.isEmpty() && !result.back().isSurrogate()) {
                const QString composed = (result.back() + character).normalized(QString::NormalizationForm_C);
                if (composed.size() == 1)
                    result.back() = composed.at(0);
            }
            continue;
        }
        const QString compatible = character.normalized(QString::NormalizationForm_KC);
        const QList<uint> codes = compatible.toUcs4();
        if (codes.size() == 1 && QChar::isLetterOrNumber(codes.first()))
            result += compatible;
        else
            result += character;
    }
    return result;
}

PlainReader plainReaderOf(const LetterTable *inUse, const QString &stylesFolder, const QString &classicFile)
{
    PlainReader reader;
    if (inUse)
        reader.addTable(*inUse);
    // Mixed, which repeats the others, comes after Classic.
    QStringList files;
    QString mixed;
    for (const StyleFile &style : styleFilesIn(stylesFolder)) {
        if (style.name == QLatin1String("Mixed"))
            mixed = style.path;
        else
            files.append(style.path);
    }
    files.append(classicFile);
    if (!mixed.isEmpty())
        files.append(mixed);
    for (const QString &file : files) {
        LetterTable table;
        loadLetterTable(table, file);
        reader.addTable(table);
    }
    return reader;
}

PlainReader programPlainReader(const LetterTable *inUse)
{
    return plainReaderOf(inUse, stylesFolderPath(), letterFilePath());
}
