#include "PlainReading.h"

#include "Decorations.h"
#include "Graphemes.h"
#include "LetterTable.h"
#include "Styles.h"

#include <Platform.h>

#include <QBitArray>
#include <QMutex>
#include <QVarLengthArray>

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

// The mirror image of each decoration character (itself where it has no partner), 0 for
// every other character below U+0100; all decoration characters are there.
const std::array<char16_t, 256> &decorationMirrors()
{
    static const std::array<char16_t, 256> mirrors = [] {
        std::array<char16_t, 256> made{};
        for (const char16_t c : WeirdCharSet)
            made[c] = mirrorPartner(c);
        return made;
    }();
    return mirrors;
}

// Unicode's white space, all of it below U+10000.
bool isSpaceUnit(QChar unit)
{
    const char16_t u = unit.unicode();
    if (u < 0x80)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    return u == 0x85 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029
        || u == 0x202F || u == 0x205F || u == 0x3000;
}

// What a backwards table's look-alike says of the text it is found in: whether it holds
// a character no ordinary text has, or a letter outside ASCII, and whether a table written
// forwards writes it too (then it says nothing).
enum : quint8 { NotOrdinary = 1, NonAsciiLetter = 2, WrittenForwards = 4 };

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

template<typename Output>
void appendCodePoint(Output &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

template<typename Output>
void appendText(Output &out, QStringView text)
{
    out.append(text.data(), text.size());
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
    QBitArray ordinaryBmp; // the same below U+10000, at the cost of a bit
};

const CharacterSets &characterSets()
{
    static const CharacterSets sets = [] {
        CharacterSets made{std::unique_ptr<USet, SetCloser>(uset_openEmpty()), nullptr, QBitArray()};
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
        made.ordinaryBmp.resize(0x10000);
        for (int32_t i = 0; i < uset_getRangeCount(made.ordinary.get()); ++i) {
            UChar32 start = 0;
            UChar32 end = -1;
            UErrorCode itemError = U_ZERO_ERROR;
            uset_getItem(made.ordinary.get(), i, &start, &end, nullptr, 0, &itemError);
            for (UChar32 c = start; c <= std::min(end, UChar32(0xFFFF)); ++c)
                made.ordinaryBmp.setBit(c);
        }
        return made;
    }();
    return sets;
}

bool isOrdinary(char32_t c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F;
    const CharacterSets &sets = characterSets();
    return c < 0x10000 ? sets.ordinaryBmp.testBit(qsizetype(c)) : uset_contains(sets.ordinary.get(), UChar32(c));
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

// Whether every bracket of the text, ( [ { <, is closed after it was opened and before
// the text ends.
bool bracketsBalance(QStringView text)
{
    static constexpr char16_t Opening[] = u"([{<";
    static constexpr char16_t Closing[] = u")]}>";
    std::array<qsizetype, 4> depth{};
    for (const QChar c : text) {
        for (int b = 0; b < 4; ++b) {
            if (c.unicode() == Opening[b]) {
                ++depth[b];
            } else if (c.unicode() == Closing[b] && --depth[b] < 0) {
                return false;
            }
        }
    }
    return depth == std::array<qsizetype, 4>{};
}

// The length of the decoration at each end of a variant, 0 when it has none: the longest
// run of decoration characters at the start whose mirror image ends the text. Brackets
// that pair up across the text are not taken from its ends when that would leave them
// open inside: "[TAG]Nick[GAT]", a pair of the user's own, keeps its brackets.
qsizetype decorationLength(QStringView text)
{
    const std::array<char16_t, 256> &mirrors = decorationMirrors();
    const qsizetype size = text.size();
    qsizetype k = 0;
    while (k < size / 2) {
        const char16_t c = text.at(k).unicode();
        if (c >= 0x100 || !mirrors[c] || text.at(size - 1 - k).unicode() != mirrors[c])
            break;
        ++k;
    }
    if (k > 0 && bracketsBalance(text)) {
        while (k > 0 && !bracketsBalance(text.sliced(k, size - 2 * k)))
            --k;
    }
    return k;
}

// Whether the letters of the text come from more than one script (such as Latin and
// Cyrillic); letters common to all scripts count for none.
bool mixesScripts(QStringView text)
{
    QChar::Script script = QChar::Script_Unknown;
    qsizetype p = 0;
    while (p < text.size()) {
        qsizetype width = 1;
        const char32_t c = codePointAt(text, p, &width);
        p += width;
        if (!QChar::isLetter(c))
            continue;
        const QChar::Script own = c < 0x80 ? QChar::Script_Latin : QChar::script(c);
        if (own == QChar::Script_Common || own == QChar::Script_Inherited || own == QChar::Script_Unknown)
            continue;
        if (script == QChar::Script_Unknown)
            script = own;
        else if (own != script)
            return true;
    }
    return false;
}
} // namespace

void LookAlikeIndex::add(const QString &piece, QChar letter, quint8 flags)
{
    if (piece.isEmpty() || m_positions.contains(piece))
        return;
    m_positions.insert(piece, qint32(m_entries.size()));
    m_entries.append(Entry{piece, letter, flags});
}

void LookAlikeIndex::addFlags(const QString &piece, quint8 flags)
{
    const auto found = m_positions.constFind(piece);
    if (found != m_positions.constEnd())
        m_entries[*found].flags |= flags;
}

namespace {
// The length of the piece's first character: 2 for a surrogate pair.
qsizetype firstWidth(const QString &piece)
{
    return piece.size() > 1 && piece.at(0).isHighSurrogate() && piece.at(1).isLowSurrogate() ? 2 : 1;
}
} // namespace

void LookAlikeIndex::finish()
{
    m_longer.clear();
    QList<char32_t> firsts(m_entries.size());
    for (qint32 i = 0; i < m_entries.size(); ++i) {
        const QString &piece = m_entries.at(i).piece;
        const qsizetype width = firstWidth(piece);
        firsts[i] = width == 2 ? QChar::surrogateToUcs4(piece.at(0), piece.at(1)) : piece.at(0).unicode();
        if (piece.size() > width)
            m_longer.append(Longer{piece.at(width).unicode(), i});
    }
    std::sort(m_longer.begin(), m_longer.end(), [this, &firsts](const Longer &a, const Longer &b) {
        if (firsts.at(a.entry) != firsts.at(b.entry))
            return firsts.at(a.entry) < firsts.at(b.entry);
        if (a.next != b.next)
            return a.next < b.next;
        return m_entries.at(a.entry).piece.size() > m_entries.at(b.entry).piece.size();
    });
    m_pages = QList<qint32>(0x110000 / 256, -1);
    m_starts.clear();
    const auto startOf = [this](char32_t c) -> Start & {
        qint32 &page = m_pages[c >> 8];
        if (page < 0) {
            page = qint32(m_starts.size() / 256);
            m_starts.resize(m_starts.size() + 256);
        }
        return m_starts[page * 256 + (c & 0xFF)];
    };
    for (qint32 i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).piece.size() == firstWidth(m_entries.at(i).piece))
            startOf(firsts.at(i)).single = i;
    }
    for (qint32 k = 0; k < m_longer.size(); ++k) {
        Start &start = startOf(firsts.at(m_longer.at(k).entry));
        if (start.end == start.begin)
            start.begin = k;
        start.end = k + 1;
    }
}

const LookAlikeIndex::Entry *LookAlikeIndex::match(QStringView text, qsizetype p) const
{
    if (m_pages.isEmpty())
        return nullptr;
    qsizetype width = 1;
    const char32_t first = codePointAt(text, p, &width);
    const qint32 page = m_pages.at(first >> 8);
    if (page < 0)
        return nullptr;
    const Start &start = m_starts.at(page * 256 + (first & 0xFF));
    const qsizetype left = text.size() - p;
    if (left > width && start.begin < start.end) {
        const char16_t next = text.at(p + width).unicode();
        const Longer *end = m_longer.constData() + start.end;
        const Longer *at = std::lower_bound(m_longer.constData() + start.begin, end, next,
                                            [](const Longer &longer, char16_t unit) { return longer.next < unit; });
        for (; at != end && at->next == next; ++at) {
            // The first character and the unit after it are known to be equal.
            const Entry &entry = m_entries.at(at->entry);
            const qsizetype length = entry.piece.size();
            if (length > left || (p + length < text.size() && text.at(p + length).isLowSurrogate()))
                continue;
            const QChar *own = entry.piece.constData();
            const QChar *there = text.data() + p;
            qsizetype k = width + 1;
            while (k < length && own[k] == there[k])
                ++k;
            if (k == length)
                return &entry;
        }
    }
    return start.single >= 0 ? &m_entries.at(start.single) : nullptr;
}

PlainReader::Table PlainReader::tableOf(const LetterTable &table)
{
    Table made;
    for (const LookAlikeIndex::Entry &entry : entriesOf(table))
        made.index.add(entry.piece, entry.letter);
    made.index.finish();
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
        Table backwards = tableOf(table);
        m_backwardsBmp.resize(0x10000);
        for (const LookAlikeIndex::Entry &entry : entriesOf(table)) {
            quint8 flags = m_forwardPieces.contains(entry.piece) ? WrittenForwards : 0;
            for (const char32_t c : entry.piece.toUcs4()) {
                if (c >= 0x10000)
                    m_backwardsAstral.insert(c);
                else if (c >= 0x80)
                    m_backwardsBmp.setBit(qsizetype(c));
                if (!isOrdinary(c))
                    flags |= NotOrdinary;
                if (c >= 0x80 && QChar::isLetter(c))
                    flags |= NonAsciiLetter;
            }
            backwards.index.addFlags(entry.piece, flags);
        }
        m_backwards.append(backwards);
        return;
    }
    for (const LookAlikeIndex::Entry &entry : entriesOf(table)) {
        m_forwardPieces.insert(entry.piece);
        for (Table &backwards : m_backwards)
            backwards.index.addFlags(entry.piece, WrittenForwards);
        // Classic's 4, ß and © are ordinary text as often as look-alikes: only the table
        // that made the text reads them.
        if (!isPlainText(entry.piece))
            m_forwards.add(entry.piece, entry.letter);
    }
    m_forwards.finish();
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
            const quint8 flags = entry->flags;
            if (!(flags & WrittenForwards) && ((flags & NotOrdinary) || (mixedScripts && (flags & NonAsciiLetter))))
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
    const qsizetype k = decorationLength(variant);
    const QStringView text = QStringView(variant).sliced(k, variant.size() - 2 * k);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii && !m_hasMaker)
        return k > 0 ? text.toString() : variant;

    QVarLengthArray<Word, 16> words;
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size) {
        if (isSpaceUnit(text.at(p))) {
            ++p;
            continue;
        }
        Word word;
        word.from = p;
        bool nonAscii = false;
        while (p < size && !isSpaceUnit(text.at(p))) {
            const char16_t unit = text.at(p).unicode();
            if (unit < 0x80) {
                word.ordinary = word.ordinary && unit >= 0x20 && unit < 0x7F;
                ++p;
                continue;
            }
            qsizetype width = 1;
            const char32_t c = codePointAt(text, p, &width);
            p += width;
            word.ordinary = word.ordinary && isOrdinary(c);
            nonAscii = true;
            if (c < 0x10000 ? !m_backwardsBmp.isEmpty() && m_backwardsBmp.testBit(qsizetype(c)) : m_backwardsAstral.contains(c))
                word.backwardsCharacters = true;
        }
        word.to = p;
        // The scripts matter to a word that would be ordinary, or may be written backwards.
        if (nonAscii && (word.ordinary || word.backwardsCharacters))
            word.mixedScripts = mixesScripts(text.sliced(word.from, word.to - word.from));
        word.ordinary = word.ordinary && !word.mixedScripts;
        words.append(word);
    }

    // Which words a table written backwards wrote: every word the maker can have written,
    // if it is one; then, by the look-alikes that only such a table writes, the table with
    // the most of them, and the words next to those that it can have written too.
    const int makerRun = int(m_backwards.size());
    const auto view = [text](const Word &word) { return text.sliced(word.from, word.to - word.from); };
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
    QVarLengthArray<qsizetype, 16> found;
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

    Output out;
    p = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        appendText(out, text.sliced(p, words.at(i).from - p));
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
        readBackwards(text.sliced(from, words.at(last).to - from), tableOfRun(run).index, ordinary, out);
        p = words.at(last).to;
        i = last;
    }
    appendText(out, text.sliced(p));
    return QString(out.constData(), out.size());
}

void PlainReader::readBackwards(QStringView run, const LookAlikeIndex &own, bool ordinary, Output &out) const
{
    // The decoration around the run reads the same either way round.
    const qsizetype k = decorationLength(run);
    Output reading;
    readSpan(run.sliced(k, run.size() - 2 * k), &own, ordinary, reading);
    appendText(out, run.left(k));
    const QStringView text(reading.constData(), reading.size());
    if (oneClusterPerCharacter(text)) {
        for (qsizetype p = reading.size() - 1; p >= 0; --p)
            out.append(reading.at(p));
    } else {
        const GraphemeBoundaries clusters = graphemeBoundaries(text);
        for (qsizetype c = clusters.size() - 1; c > 0; --c)
            appendText(out, text.sliced(clusters[c - 1], clusters[c] - clusters[c - 1]));
    }
    appendText(out, run.right(k));
}

void PlainReader::readSpan(QStringView text, const LookAlikeIndex *own, bool ordinary, Output &out) const
{
    if (!own && !m_hasMaker && ordinary) {
        appendText(out, text);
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
            out.append(entry->letter);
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
                UErrorCode error = U_ZERO_ERROR;
                static const UNormalizer2 *nfc = unorm2_getNFCInstance(&error);
                const UChar32 composed = nfc ? unorm2_composePair(nfc, out.back().unicode(), UChar32(c)) : -1;
                if (composed >= 0 && !QChar::requiresSurrogates(char32_t(composed)))
                    out.back() = QChar(char16_t(composed));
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
