#include "CharacterProperties.h"

#include "Graphemes.h"

#include <QList>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace CharacterProperties {

namespace {
constexpr uint32_t NotPrintableMask = U_MASK(U_CONTROL_CHAR) | U_MASK(U_FORMAT_CHAR) | U_MASK(U_SURROGATE)
    | U_MASK(U_PRIVATE_USE_CHAR) | U_MASK(U_GENERAL_OTHER_TYPES) | U_MASK(U_LINE_SEPARATOR)
    | U_MASK(U_PARAGRAPH_SEPARATOR);
constexpr uint32_t MarkMask = U_MASK(U_NON_SPACING_MARK) | U_MASK(U_COMBINING_SPACING_MARK) | U_MASK(U_ENCLOSING_MARK);

uint32_t categoryMask(char32_t c)
{
    return U_MASK(u_charType(UChar32(c)));
}

const icu::Normalizer2 *normalizer(bool compatibility)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *n = compatibility ? icu::Normalizer2::getNFKCInstance(status)
                                              : icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

QString fromUnicodeString(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}
} // namespace

QString codePointText(char32_t c)
{
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

bool isPrintable(char32_t c)
{
    return (categoryMask(c) & NotPrintableMask) == 0;
}

bool isBlank(char32_t c)
{
    switch (c) {
    case 0x115F: // Hangul choseong filler
    case 0x1160: // Hangul jungseong filler
    case 0x3164: // Hangul filler
    case 0xFFA0: // halfwidth Hangul filler
    case 0x2800: // Braille pattern blank
        return true;
    default: return u_isUWhiteSpace(UChar32(c));
    }
}

bool isIgnorable(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool showsAlone(char32_t c)
{
    return isPrintable(c) && !isBlank(c) && (categoryMask(c) & MarkMask) == 0 && !isIgnorable(c);
}

bool isCapital(char32_t c)
{
    return (categoryMask(c) & (U_MASK(U_UPPERCASE_LETTER) | U_MASK(U_TITLECASE_LETTER))) != 0;
}

char32_t toSmall(char32_t c)
{
    return char32_t(u_tolower(UChar32(c)));
}

bool isDiacritic(char32_t c)
{
    return (categoryMask(c) & MarkMask) != 0 && !isIgnorable(c);
}

int diacriticsIn(char32_t c)
{
    if (c < 0xC0)
        return isDiacritic(c) ? 1 : 0;
    icu::UnicodeString decomposition;
    const icu::Normalizer2 *nfd = normalizer(false);
    if (!nfd || !nfd->getDecomposition(UChar32(c), decomposition))
        return isDiacritic(c) ? 1 : 0;
    int count = 0;
    for (int32_t i = 0; i < decomposition.length(); i = decomposition.moveIndex32(i, 1))
        count += isDiacritic(char32_t(decomposition.char32At(i))) ? 1 : 0;
    return count;
}

QString compatibilityForm(char32_t c)
{
    if (c < 0xA0)
        return QString();
    const icu::Normalizer2 *nfkc = normalizer(true);
    icu::UnicodeString decomposition;
    // No mapping at all: the character is its own form. With one, it may still compose
    // back to itself (é), so only the whole normalization tells.
    if (!nfkc || !nfkc->getDecomposition(UChar32(c), decomposition))
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfkc->normalize(icu::UnicodeString(UChar32(c)), status);
    if (U_FAILURE(status) || normalized == icu::UnicodeString(UChar32(c)))
        return QString();
    return fromUnicodeString(normalized);
}

QString shownText(const QString &text)
{
    constexpr int MaxShown = 40;
    QString shown;
    int count = 0;
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        if (++count > MaxShown)
            return shown + QStringLiteral("...");
        if (showsAlone(c) || c == U' ')
            shown += QString::fromUcs4(&c, 1);
        else
            shown += codePointText(c);
    }
    return shown;
}

QString clusterAt(const QString &text, qsizetype position)
{
    const auto [begin, end] = clusterAround(text, position);
    return text.mid(begin, end - begin);
}

bool isEmojiSequence(const QString &text)
{
    return u_stringHasBinaryProperty(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()),
                                     UCHAR_RGI_EMOJI);
}

ScriptSet scriptsOf(char32_t c)
{
    ScriptSet result;
    UScriptCode codes[32];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = uscript_getScriptExtensions(UChar32(c), codes, 32, &status);
    if (U_FAILURE(status))
        return result;
    for (int32_t k = 0; k < count; ++k) {
        const UScriptCode code = codes[k];
        if (code == USCRIPT_COMMON || code == USCRIPT_INHERITED || code < 0 || size_t(code) >= result.size())
            continue;
        result.set(size_t(code));
        // The writing systems a script is one part of: Japanese mixes Han with the kana,
        // Korean Han with Hangul, and Bopomofo is written with Han.
        switch (code) {
        case USCRIPT_HAN:
            result.set(USCRIPT_JAPANESE).set(USCRIPT_KOREAN).set(USCRIPT_HAN_WITH_BOPOMOFO);
            break;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA: result.set(USCRIPT_JAPANESE); break;
        case USCRIPT_HANGUL: result.set(USCRIPT_KOREAN); break;
        case USCRIPT_BOPOMOFO: result.set(USCRIPT_HAN_WITH_BOPOMOFO); break;
        default: break;
        }
    }
    return result;
}

int scriptOfName(const ScriptSet &scripts)
{
    for (size_t k = 0; k < scripts.size(); ++k) {
        if (scripts.test(k))
            return int(k);
    }
    return -1;
}

QString scriptName(int script)
{
    if (script < 0)
        return QStringLiteral("no script");
    return QString::fromLatin1(uscript_getName(UScriptCode(script))).replace(u'_', u' ');
}

QString scriptName(const ScriptSet &scripts)
{
    return scriptName(scriptOfName(scripts));
}

} // namespace CharacterProperties
