#include "PlainReading.h"

#include "Decorations.h"
#include "LetterTable.h"
#include "Styles.h"

#include <Platform.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QTextBoundaryFinder>

#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <memory>

namespace {
bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

// Where a letter or digit stands among a table's lines: A-Z, a-z, then 0-9.
int slotOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return int(c - U'A');
    if (c >= U'a' && c <= U'z')
        return LetterTable::SlotCount + int(c - U'a');
    return 2 * LetterTable::SlotCount + int(c - U'0');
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

char32_t codePointAt(QStringView text, qsizetype p, qsizetype *width)
{
    const QChar c = text.at(p);
    if (c.isHighSurrogate() && p + 1 < text.size() && text.at(p + 1).isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(c, text.at(p + 1));
    }
    *width = 1;
    return c.unicode();
}

void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

struct SetCloser
{
    void operator()(USet *set) const { uset_close(set); }
};
struct SpoofCloser
{
    void operator()(USpoofChecker *checker) const { uspoof_close(checker); }
};

// Plain characters: ASCII and the other characters of Windows-1252, the code page of
// Classic and of every list this program saves, but for its compatibility forms
// (superscript digits, ª, µ). Ordinary characters: those, and Unicode's recommended
// identifier characters, the letters, digits and marks of the scripts people write
// today (ß, ø, é, Я, ǫ, but not ɐ, ᴀ or 𝐀).
struct CharacterSets
{
    std::unique_ptr<USet, SetCloser> plain;
    std::unique_ptr<USet, SetCloser> ordinary;
};

const CharacterSets &characterSets()
{
    static const CharacterSets sets = [] {
        CharacterSets made{std::unique_ptr<USet, SetCloser>(uset_openEmpty()), nullptr};
        uset_addRange(made.plain.get(), 0x20, 0x7E);
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes += char(b);
        UErrorCode error = U_ZERO_ERROR;
        const UNormalizer2 *nfkc = unorm2_getNFKCInstance(&error);
        for (const QChar ch : decodeWindows1252(bytes)) {
            const UChar c = ch.unicode();
            if (QChar::isPrint(c) && U_SUCCESS(error) && unorm2_isNormalized(nfkc, &c, 1, &error))
                uset_add(made.plain.get(), c);
        }
        const USet *recommended = uspoof_getRecommendedSet(&error);
        made.ordinary.reset(U_SUCCESS(error) ? uset_cloneAsThawed(recommended) : uset_openEmpty());
        uset_addAll(made.ordinary.get(), made.plain.get());
        uset_freeze(made.plain.get());
        uset_freeze(made.ordinary.get());
        return made;
    }();
    return sets;
}

bool isOrdinary(char32_t c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F;
    return uset_contains(characterSets().ordinary.get(), UChar32(c));
}

bool isPlainText(const QString &text)
{
    const USet *plain = characterSets().plain.get();
    return uset_containsAllCodePoints(plain, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

// The first character of the canonical decomposition (e for é), or c itself.
char32_t baseOf(char32_t c)
{
    UErrorCode error = U_ZERO_ERROR;
    static const UNormalizer2 *nfd = unorm2_getNFDInstance(&error);
    UChar decomposition[32];
    const int32_t length = nfd ? unorm2_getDecomposition(nfd, UChar32(c), decomposition, 32, &error) : -1;
    if (length <= 0 || U_FAILURE(error))
        return c;
    UChar32 first;
    int32_t at = 0;
    U16_NEXT(decomposition, at, length, first);
    return char32_t(first);
}

// How a character no table knows reads: its compatibility form where that is one letter
// or digit (𝟘 reads 0), else the ASCII letter or digit its confusable skeleton is drawn
// as (ꓠ reads N); 0 when neither.
char32_t looseReading(char32_t c)
{
    UErrorCode error = U_ZERO_ERROR;
    static const UNormalizer2 *nfkc = unorm2_getNFKCInstance(&error);
    UChar source[2];
    int32_t sourceLength = 0;
    UBool invalid = false;
    U16_APPEND(source, sourceLength, 2, UChar32(c), invalid);
    if (invalid)
        return 0;
    UChar compatible[32];
    const int32_t length = nfkc ? unorm2_normalize(nfkc, source, sourceLength, compatible, 32, &error) : 0;
    if (U_SUCCESS(error) && length > 0) {
        UChar32 first;
        int32_t at = 0;
        U16_NEXT(compatible, at, length, first);
        if (at == length && char32_t(first) != c && QChar::isLetterOrNumber(char32_t(first)))
            return char32_t(first);
    }
    static const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
        UErrorCode openError = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofCloser> opened(uspoof_open(&openError));
        return U_SUCCESS(openError) ? std::move(opened) : nullptr;
    }();
    if (!checker)
        return 0;
    error = U_ZERO_ERROR;
    UChar skeleton[32];
    const int32_t skeletonLength = uspoof_getSkeleton(checker.get(), 0, source, sourceLength, skeleton, 32, &error);
    if (U_SUCCESS(error) && skeletonLength == 1 && isAsciiLetterOrDigit(skeleton[0]))
        return skeleton[0];
    return 0;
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

// Which letter (or digit) each look-alike of the table reads as, in the table's order,
// but a look-alike that is a letter of its own line first: Classic's X is K's and X's.
QList<LookAlikeIndex::Entry> entriesOf(const LetterTable &table)
{
    QList<LookAlikeIndex::Entry> entries;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QStringList &capitals = table.pieces(n, false);
        const QStringList &smalls = table.pieces(n, true);
        for (const bool small : {false, true}) {
            for (const QString &piece : small ? smalls : capitals) {
                if (piece.isEmpty())
                    continue;
                const bool shared = (small ? capitals : smalls).contains(piece);
                const bool readSmall = shared ? readsSmall(piece) : small;
                entries.append({piece, QChar(char16_t((readSmall ? u'a' : u'A') + n))});
            }
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        for (const QString &piece : table.digitPieces(d)) {
            if (!piece.isEmpty())
                entries.append({piece, QChar(char16_t(u'0' + d))});
        }
    }
    std::stable_partition(entries.begin(), entries.end(), [](const LookAlikeIndex::Entry &entry) {
        return entry.piece.size() == 1 && entry.piece.at(0) == entry.letter;
    });
    return entries;
}

// The length of the decoration at each end of the text, 0 when it has none.
qsizetype decorationLength(QStringView text)
{
    qsizetype run = 0;
    while (run < text.size() && isDecoration(text.at(run)))
        ++run;
    for (qsizetype k = std::min(run, text.size() / 2); k > 0; --k) {
        if (text.endsWith(MirrorWeird(text.left(k).toString())))
            return k;
    }
    return 0;
}
} // namespace

void LookAlikeIndex::add(const QString &piece, QChar letter)
{
    if (piece.isEmpty() || m_letters.contains(piece))
        return;
    m_letters.insert(piece, letter);
    if (piece.size() == 1) {
        m_single.insert(piece.at(0).unicode(), Entry{piece, letter});
        return;
    }
    QList<Entry> &entries = m_byFirstTwo[(quint32(piece.at(0).unicode()) << 16) | piece.at(1).unicode()];
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&piece](const Entry &entry) { return entry.piece.size() < piece.size(); });
    entries.insert(at, Entry{piece, letter});
}

const LookAlikeIndex::Entry *LookAlikeIndex::match(QStringView text, qsizetype p) const
{
    const qsizetype left = text.size() - p;
    if (left >= 2) {
        const auto found = m_byFirstTwo.constFind((quint32(text.at(p).unicode()) << 16) | text.at(p + 1).unicode());
        if (found != m_byFirstTwo.constEnd()) {
            for (const Entry &entry : *found) {
                const qsizetype length = entry.piece.size();
                if (length <= left && text.sliced(p, length) == entry.piece
                    && !(p + length < text.size() && text.at(p + length).isLowSurrogate()))
                    return &entry;
            }
        }
    }
    const auto single = m_single.constFind(text.at(p).unicode());
    if (single != m_single.constEnd() && !(left > 1 && text.at(p + 1).isLowSurrogate()))
        return &*single;
    return nullptr;
}

PlainReader::Table PlainReader::tableOf(const LetterTable &table)
{
    Table made;
    for (const LookAlikeIndex::Entry &entry : entriesOf(table))
        made.index.add(entry.piece, entry.letter);
    made.rightToLeft = table.rightToLeft();
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        for (const bool small : {false, true}) {
            const QStringList &pieces = table.pieces(n, small);
            made.changes[n + (small ? LetterTable::SlotCount : 0)] =
                std::any_of(pieces.begin(), pieces.end(), [](const QString &piece) { return !piece.isEmpty(); });
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        const QStringList &pieces = table.digitPieces(d);
        made.changes[2 * LetterTable::SlotCount + d] =
            std::any_of(pieces.begin(), pieces.end(), [](const QString &piece) { return !piece.isEmpty(); });
    }
    return made;
}

void PlainReader::setMaker(const LetterTable &table)
{
    m_maker = tableOf(table);
    m_hasMaker = true;
}

void PlainReader::addTable(const LetterTable &table)
{
    if (table.rightToLeft()) {
        m_backwards.append(tableOf(table));
        for (const LookAlikeIndex::Entry &entry : entriesOf(table)) {
            for (const char32_t c : entry.piece.toUcs4()) {
                if (c >= 0x80)
                    m_backwardsCharacters.insert(c);
            }
        }
        return;
    }
    for (const LookAlikeIndex::Entry &entry : entriesOf(table)) {
        m_forwardPieces.insert(entry.piece);
        // Classic's 4, ß and © are ordinary text as often as look-alikes: only the table
        // that made the text reads them.
        if (!isPlainText(entry.piece))
            m_forwards.add(entry.piece, entry.letter);
    }
}

QString withoutDecorations(const QString &variant)
{
    const qsizetype k = decorationLength(variant);
    return k > 0 ? variant.mid(k, variant.size() - 2 * k) : variant;
}

struct PlainReader::Word
{
    qsizetype from = 0;
    qsizetype to = 0;
    bool ordinary = true;
    bool mixedScripts = false;
    bool backwardsCharacters = false;
    int run = -1; // the backwards table that wrote it, if any
};

bool PlainReader::fitsBackwards(const Table &table, QStringView word, bool mixedScripts, int *evidence) const
{
    int found = 0;
    qsizetype p = 0;
    while (p < word.size()) {
        if (const LookAlikeIndex::Entry *entry = table.index.match(word, p)) {
            p += entry->piece.size();
            if (m_forwardPieces.contains(entry->piece))
                continue;
            const QList<uint> codes = entry->piece.toUcs4();
            if (std::any_of(codes.begin(), codes.end(), [mixedScripts](uint c) {
                    return !isOrdinary(c) || (mixedScripts && c >= 0x80 && QChar::isLetter(c));
                }))
                ++found;
            continue;
        }
        qsizetype width = 1;
        const char32_t c = codePointAt(word, p, &width);
        p += width;
        if (QChar::isMark(c) || !QChar::isLetterOrNumber(c))
            continue;
        // A letter or digit the table would have turned into a look-alike: someone else
        // wrote it.
        const char32_t base = c < 0x80 ? c : baseOf(c);
        if (isAsciiLetterOrDigit(base) && table.changes[slotOf(base)])
            return false;
        if (!isOrdinary(c))
            return false;
    }
    *evidence = found;
    return true;
}

QString PlainReader::read(const QString &variant) const
{
    const QString text = withoutDecorations(variant);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii && !m_hasMaker)
        return text;

    QList<Word> words;
    qsizetype p = 0;
    while (p < text.size()) {
        if (text.at(p).isSpace()) {
            ++p;
            continue;
        }
        Word word;
        word.from = p;
        QChar::Script script = QChar::Script_Unknown;
        while (p < text.size() && !text.at(p).isSpace()) {
            qsizetype width = 1;
            const char32_t c = codePointAt(text, p, &width);
            p += width;
            if (c < 0x80) {
                word.ordinary = word.ordinary && c >= 0x20 && c < 0x7F;
                if (!isAsciiLetterOrDigit(c) || c <= U'9')
                    continue;
            } else {
                word.ordinary = word.ordinary && isOrdinary(c);
                word.backwardsCharacters = word.backwardsCharacters || m_backwardsCharacters.contains(c);
                if (!QChar::isLetter(c))
                    continue;
            }
            const QChar::Script own = c < 0x80 ? QChar::Script_Latin : QChar::script(c);
            if (own == QChar::Script_Common || own == QChar::Script_Inherited || own == QChar::Script_Unknown)
                continue;
            if (script == QChar::Script_Unknown)
                script = own;
            else if (own != script)
                word.mixedScripts = true;
        }
        word.to = p;
        word.ordinary = word.ordinary && !word.mixedScripts;
        words.append(word);
    }

    // Which words a table written backwards wrote: every word the maker can have written,
    // if it is one; then, by the look-alikes that only such a table writes, the table with
    // the most of them, and the words next to those that it can have written too.
    const int makerRun = int(m_backwards.size());
    const auto view = [&text](const Word &word) { return QStringView(text).sliced(word.from, word.to - word.from); };
    const auto tableOfRun = [this, makerRun](int run) -> const Table & {
        return run == makerRun ? m_maker : m_backwards.at(run);
    };
    int unused = 0;
    if (m_hasMaker && m_maker.rightToLeft) {
        for (Word &word : words) {
            if (fitsBackwards(m_maker, view(word), word.mixedScripts, &unused))
                word.run = makerRun;
        }
    }
    QList<qsizetype> found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        Word &word = words[i];
        if (word.run >= 0 || !word.backwardsCharacters)
            continue;
        int most = 0;
        for (int b = 0; b < m_backwards.size(); ++b) {
            int evidence = 0;
            if (fitsBackwards(m_backwards.at(b), view(word), word.mixedScripts, &evidence) && evidence > most) {
                most = evidence;
                word.run = b;
            }
        }
        if (word.run >= 0)
            found.append(i);
    }
    for (const qsizetype i : std::as_const(found)) {
        const int run = words.at(i).run;
        for (const int step : {-1, 1}) {
            for (qsizetype j = i + step; j >= 0 && j < words.size() && words.at(j).run < 0; j += step) {
                if (!fitsBackwards(tableOfRun(run), view(words.at(j)), words.at(j).mixedScripts, &unused))
                    break;
                words[j].run = run;
            }
        }
    }

    QString out;
    out.reserve(text.size());
    p = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        out += QStringView(text).sliced(p, words.at(i).from - p);
        if (words.at(i).run < 0) {
            readSpan(view(words.at(i)), nullptr, words.at(i).ordinary, out);
            p = words.at(i).to;
            continue;
        }
        const int run = words.at(i).run;
        qsizetype last = i;
        bool ordinary = words.at(i).ordinary;
        while (last + 1 < words.size() && words.at(last + 1).run == run) {
            ++last;
            ordinary = ordinary && words.at(last).ordinary;
        }
        const qsizetype from = words.at(i).from;
        readBackwards(QStringView(text).sliced(from, words.at(last).to - from), tableOfRun(run).index, ordinary, out);
        p = words.at(last).to;
        i = last;
    }
    out += QStringView(text).sliced(p);
    return out;
}

void PlainReader::readBackwards(QStringView run, const LookAlikeIndex &own, bool ordinary, QString &out) const
{
    // The decoration around the run reads the same either way round.
    const qsizetype k = decorationLength(run);
    QString reading;
    readSpan(run.sliced(k, run.size() - 2 * k), &own, ordinary, reading);
    out += run.left(k);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, reading);
    QList<QStringView> parts;
    qsizetype from = 0;
    for (qsizetype to = clusters.toNextBoundary(); to > 0; to = clusters.toNextBoundary()) {
        parts.append(QStringView(reading).sliced(from, to - from));
        from = to;
    }
    for (auto part = parts.crbegin(); part != parts.crend(); ++part)
        out += *part;
    out += run.right(k);
}

void PlainReader::readSpan(QStringView text, const LookAlikeIndex *own, bool ordinary, QString &out) const
{
    if (!own && !m_hasMaker && ordinary) {
        out += text;
        return;
    }
    const std::array<const LookAlikeIndex *, 3> indexes = {own, m_hasMaker ? &m_maker.index : nullptr,
                                                            ordinary ? nullptr : &m_forwards};
    const qsizetype start = out.size();
    bool afterReading = false;
    qsizetype p = 0;
    while (p < text.size()) {
        const LookAlikeIndex::Entry *entry = nullptr;
        for (const LookAlikeIndex *index : indexes) {
            if (index && (entry = index->match(text, p)))
                break;
        }
        if (entry) {
            out += entry->letter;
            p += entry->piece.size();
            afterReading = true;
            continue;
        }
        qsizetype width = 1;
        const char32_t c = codePointAt(text, p, &width);
        p += width;
        if (isStackingAccent(c) && (afterReading || !ordinary)) {
            // An accent the nick's letter had (é made as e and its acute) joins the
            // letter again; one that makes no single letter with it is dropped.
            if (out.size() > start && !out.back().isSurrogate()) {
                const QString composed = (out.back() + QString(QChar(char16_t(c)))).normalized(QString::NormalizationForm_C);
                if (composed.size() == 1)
                    out.back() = composed.at(0);
            }
            continue;
        }
        const char32_t reading = ordinary || isOrdinary(c) ? 0 : looseReading(c);
        appendCodePoint(out, reading ? reading : c);
        afterReading = reading != 0;
    }
}

PlainReader plainReaderOf(const LetterTable *maker, const QString &stylesFolder, const QString &classicFile)
{
    PlainReader reader;
    if (maker)
        reader.setMaker(*maker);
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

PlainReader programPlainReader(const LetterTable *maker)
{
    // The shipped tables do not change while the program runs; read them once.
    static QMutex mutex;
    static std::unique_ptr<PlainReader> shipped;
    static QString shippedFrom;
    const QString styles = stylesFolderPath();
    const QString classic = letterFilePath();
    PlainReader reader;
    {
        const QMutexLocker lock(&mutex);
        if (!shipped || shippedFrom != styles + u'\n' + classic) {
            shipped = std::make_unique<PlainReader>(plainReaderOf(nullptr, styles, classic));
            shippedFrom = styles + u'\n' + classic;
        }
        reader = *shipped;
    }
    if (maker)
        reader.setMaker(*maker);
    return reader;
}
