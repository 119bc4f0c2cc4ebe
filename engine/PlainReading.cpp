#include "PlainReading.h"

#include "Decorations.h"
#include "LetterTable.h"
#include "Styles.h"

#include <QDir>
#include <QFileInfo>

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

void PlainReader::Map::add(const LetterTable &table, bool asciiToo)
{
    auto keep = [&](const QString &piece) {
        return !piece.isEmpty() && !letters.contains(piece)
               && (asciiToo || !std::all_of(piece.begin(), piece.end(), isAsciiLetterOrDigit));
    };
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QStringList &capitals = table.pieces(n, false);
        const QStringList &smalls = table.pieces(n, true);
        for (const bool small : {false, true}) {
            for (const QString &piece : small ? smalls : capitals) {
                if (!keep(piece))
                    continue;
                const bool shared = (small ? capitals : smalls).contains(piece);
                const bool readSmall = shared ? readsSmall(piece) : small;
                letters.insert(piece, QChar(char16_t((readSmall ? u'a' : u'A') + n)));
                longest = std::max(longest, piece.size());
            }
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        for (const QString &piece : table.digitPieces(d)) {
            if (!keep(piece))
                continue;
            letters.insert(piece, QChar(char16_t(u'0' + d)));
            longest = std::max(longest, piece.size());
        }
    }
}

void PlainReader::addTable(const LetterTable &table)
{
    m_all.add(table, false);
    if (table.rightToLeft()) {
        Map whole;
        whole.add(table, true);
        m_backwards.push_back(std::move(whole));
        return;
    }
    for (int k = 0; k < 2 * LetterTable::SlotCount; ++k) {
        for (const QString &piece : table.pieces(k % LetterTable::SlotCount, k >= LetterTable::SlotCount))
            m_forwards.insert(piece, true);
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        for (const QString &piece : table.digitPieces(d))
            m_forwards.insert(piece, true);
    }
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

QStringList PlainReader::tokens(const QString &text, const Map *first) const
{
    QStringList result; // a letter, or a character with the accents that joined it
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size) {
        bool matched = false;
        for (const Map *map : {first, &m_all}) {
            if (!map)
                continue;
            for (qsizetype length = std::min(map->longest, size - p); length > 0 && !matched; --length) {
                // Never cut a character outside the Basic Multilingual Plane in two.
                if (p + length < size && text.at(p + length).isLowSurrogate())
                    continue;
                const auto found = map->letters.constFind(text.mid(p, length));
                if (found != map->letters.constEnd()) {
                    result.append(QString(*found));
                    p += length;
                    matched = true;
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
            if (!result.isEmpty()) {
                const QString composed = (result.last() + character).normalized(QString::NormalizationForm_C);
                if (composed.toUcs4().size() == 1)
                    result.last() = composed;
            }
            continue;
        }
        const QString compatible = character.normalized(QString::NormalizationForm_KC);
        const QList<uint> codes = compatible.toUcs4();
        result.append(codes.size() == 1 && QChar::isLetterOrNumber(codes.first()) ? compatible : character);
    }
    return result;
}

QString PlainReader::read(const QString &variant) const
{
    const QString text = withoutDecorations(variant);
    // The right-to-left table with the most characters of its own in the text, if any.
    const Map *backwards = nullptr;
    int best = 0;
    for (const Map &map : m_backwards) {
        int own = 0;
        const QList<uint> codes = text.toUcs4();
        for (const uint code : codes) {
            const char32_t c = char32_t(code);
            const QString character = QString::fromUcs4(&c, 1);
            if (c >= 128 && map.letters.contains(character) && !m_forwards.contains(character))
                ++own;
        }
        if (own > best) {
            best = own;
            backwards = &map;
        }
    }
    QStringList read = tokens(text, backwards);
    if (backwards)
        std::reverse(read.begin(), read.end());
    return read.join(QString());
}

PlainReader plainReaderOf(const LetterTable *inUse, const QString &stylesFolder, const QString &classicFile)
{
    PlainReader reader;
    if (inUse)
        reader.addTable(*inUse);
    const QString mixed = stylesFolder + QStringLiteral("/Mixed.dat");
    QStringList files;
    const QStringList styles = QDir(stylesFolder).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (const QString &style : styles)
        files.append(stylesFolder + u'/' + style);
    files.removeAll(mixed);
    files.append(classicFile);
    if (QFileInfo::exists(mixed))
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
