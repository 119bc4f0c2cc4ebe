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

void PlainReader::addTable(const LetterTable &table)
{
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QStringList &capitals = table.pieces(n, false);
        const QStringList &smalls = table.pieces(n, true);
        for (const bool small : {false, true}) {
            for (const QString &piece : small ? smalls : capitals) {
                if (piece.isEmpty() || m_letters.contains(piece)
                    || std::all_of(piece.begin(), piece.end(), isAsciiLetterOrDigit))
                    continue;
                const bool shared = (small ? capitals : smalls).contains(piece);
                const bool readSmall = shared ? readsSmall(piece) : small;
                m_letters.insert(piece, QChar(char16_t((readSmall ? u'a' : u'A') + n)));
                m_longest = std::max(m_longest, piece.size());
            }
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        for (const QString &piece : table.digitPieces(d)) {
            if (piece.isEmpty() || m_letters.contains(piece) || std::all_of(piece.begin(), piece.end(), isAsciiLetterOrDigit))
                continue;
            m_letters.insert(piece, QChar(char16_t(u'0' + d)));
            m_longest = std::max(m_longest, piece.size());
        }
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

QString PlainReader::read(const QString &variant) const
{
    const QString text = withoutDecorations(variant);
    QString result;
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size) {
        bool matched = false;
        for (qsizetype length = std::min(m_longest, size - p); length > 0 && !matched; --length) {
            // Never cut a character outside the Basic Multilingual Plane in two.
            if (p + length < size && text.at(p + length).isLowSurrogate())
                continue;
            const auto found = m_letters.constFind(text.mid(p, length));
            if (found != m_letters.constEnd()) {
                result += *found;
                p += length;
                matched = true;
            }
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
