#include "Target.h"

#include "CharacterProperties.h"
#include "Graphemes.h"
#include "KeyValueLines.h"

#include <Platform.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

using namespace CharacterProperties;

namespace {
// Target files are a few hundred bytes; anything far larger is not one.
constexpr qint64 MaxTargetFileSize = 64 * 1024;
// A length rule beyond this is a typing slip, not a place's rule.
constexpr int MaxLengthRule = 100000;
// Marks on one character beyond this are no place's rule either.
constexpr int MaxMarksRule = 99;

QString lengthUnitWord(LengthUnit unit, int count)
{
    switch (unit) {
    case LengthUnit::Utf16Units: return count == 1 ? QStringLiteral("UTF-16 unit") : QStringLiteral("UTF-16 units");
    case LengthUnit::Utf8Bytes: return count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes");
    case LengthUnit::CodePoints:
    case LengthUnit::Graphemes: break;
    }
    return count == 1 ? QStringLiteral("character") : QStringLiteral("characters");
}

int utf8Length(char32_t c)
{
    // Without a branch: the characters of a name mix these at random.
    return 1 + int(c >= 0x80) + int(c >= 0x800) + int(c >= 0x10000);
}

// A character's compatibility form in a reason: as it is where all of it shows, else
// a character at a time, so a form of a space or of a lone accent is not lost at the
// end of the line.
QString shownForm(const QString &form)
{
    const QList<uint> codes = form.toUcs4();
    bool shows = true;
    for (qsizetype k = 0; k < codes.size() && shows; ++k) {
        const char32_t c = char32_t(codes[k]);
        shows = showsAlone(c) || (c == U' ' && k > 0 && k + 1 < codes.size());
    }
    if (shows)
        return form;
    QStringList parts;
    for (const uint code : codes)
        parts.append(shownCharacter(char32_t(code)));
    return parts.join(u' ');
}

TargetProblem boundProblem(const LengthBound &bound, int length)
{
    TargetProblem problem;
    if (bound.max >= 0 && length > bound.max) {
        problem.kind = TargetProblem::TooLong;
        problem.limit = bound.max;
    } else if (length < bound.min) {
        problem.kind = TargetProblem::TooShort;
        problem.limit = bound.min;
    }
    problem.count = length;
    problem.unit = bound.unit;
    return problem;
}

TargetProblem problemOf(TargetProblem::Kind kind, char32_t c)
{
    TargetProblem problem;
    problem.kind = kind;
    problem.c = c;
    return problem;
}

// A joiner or tag character inside an emoji sequence (a family, a flag of a region)
// belongs to the emoji, not to the name's letters.
bool isEmojiGlue(char32_t c)
{
    return c == 0x200D || (c >= 0xE0020 && c <= 0xE007F);
}
} // namespace

QString LengthBound::words() const
{
    const int shown = max >= 0 ? max : min;
    const QString word = lengthUnitWord(unit, shown);
    if (max < 0)
        return QStringLiteral("at least %1 %2").arg(min).arg(word);
    if (min <= 1)
        return QStringLiteral("up to %1 %2").arg(max).arg(word);
    return QStringLiteral("%1-%2 %3").arg(min).arg(max).arg(word);
}

int lengthIn(const QString &text, LengthUnit unit)
{
    // Counted straight from the UTF-16 where that is enough.
    switch (unit) {
    case LengthUnit::Utf16Units: return int(text.size());
    case LengthUnit::CodePoints: {
        qsizetype pairs = 0;
        const qsizetype n = text.size();
        for (qsizetype p = 0; p + 1 < n; ++p) {
            if (text.at(p).isHighSurrogate() && text.at(p + 1).isLowSurrogate()) {
                ++pairs;
                ++p;
            }
        }
        return int(n - pairs);
    }
    case LengthUnit::Utf8Bytes:
    case LengthUnit::Graphemes: break;
    }
    return TargetText(text).length(unit);
}

int Target::lengthOf(const QString &text) const
{
    return lengthIn(text, unit);
}

QString describeCharacter(char32_t c)
{
    if (!showsAlone(c))
        return codePointText(c);
    return QString::fromUcs4(&c, 1) + QStringLiteral(" (") + codePointText(c) + u')';
}

QString shownCharacter(char32_t c)
{
    return showsAlone(c) ? QString::fromUcs4(&c, 1) : codePointText(c);
}

inline TargetProblem::Kind Target::characterProblem(char32_t c) const
{
    if (!allowed.contains(c)) {
        const char32_t small = toSmall(c);
        return small != c && allowed.contains(small) ? TargetProblem::SmallLettersOnly : TargetProblem::NotAllowed;
    }
    // Below U+0080 capitals are A to Z alone, and there is no compatibility form. The
    // target's own rules are asked first: they branch the same way for every character.
    const bool ascii = c < 0x80;
    if (smallLettersOnly && (ascii ? c - U'A' < 26 : isCapital(c)))
        return TargetProblem::SmallLettersOnly;
    if (!compatibilityCharacters && !ascii && !compatibilityForm(c).isEmpty())
        return TargetProblem::CompatibilityForm;
    return TargetProblem::None;
}

bool Target::allows(char32_t c) const
{
    return characterProblem(c) == TargetProblem::None && (maxMarks < 0 || diacriticsIn(c) <= maxMarks);
}

QString Target::firstProblem(const QString &text) const
{
    return words(problemIn(text));
}

TargetText::TargetText(const QString &text) : m_text(text)
{
    // A pair of surrogates is one code point; a lone one stands as itself. Written
    // straight into room for the most there can be.
    const qsizetype n = text.size();
    m_codes.resize(n);
    char32_t *codes = m_codes.data();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype count = 0;
    int bytes = 0;
    for (qsizetype p = 0; p < n; ++p) {
        char32_t c = units[p];
        if (QChar::isHighSurrogate(c) && p + 1 < n && QChar::isLowSurrogate(units[p + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), units[++p]);
        codes[count++] = c;
        bytes += utf8Length(c);
    }
    m_codes.resize(count);
    m_utf8Bytes = bytes;
}

int TargetText::length(LengthUnit unit) const
{
    switch (unit) {
    case LengthUnit::CodePoints: return int(m_codes.size());
    case LengthUnit::Utf16Units: return int(m_text.size());
    case LengthUnit::Utf8Bytes: return m_utf8Bytes;
    case LengthUnit::Graphemes: break;
    }
    // Where every character is a cluster of its own, as in most names, counting them
    // needs no boundary finder.
    if (m_graphemes < 0)
        m_graphemes = oneClusterPerCodePoint(m_codes.data(), m_codes.size()) ? int(m_codes.size())
                                                                              : int(graphemeCount(m_text));
    return m_graphemes;
}

TargetProblem Target::problemIn(const QString &text) const
{
    return problemIn(TargetText(text));
}

TargetProblem Target::problemIn(const TargetText &checked) const
{
    // The length first, then the first problem of a character, of a mark or of two
    // characters together, then the rules on the text as a whole.
    TargetProblem tooLongOrShort = boundProblem(firstLength(), checked.length(unit));
    if (!tooLongOrShort && secondLength)
        tooLongOrShort = boundProblem(*secondLength, checked.length(secondLength->unit));
    if (tooLongOrShort)
        return tooLongOrShort;

    const QString &text = checked.text();
    const auto &codes = checked.codes();
    char32_t previous = 0;
    int marks = 0;
    char32_t base = 0;
    ScriptSet scripts;
    bool haveScripts = false;
    qsizetype position = 0; // of c in the text
    for (qsizetype k = 0; k < codes.size(); position += codes[k] > 0xFFFF ? 2 : 1, ++k) {
        const char32_t c = codes[k];
        const TargetProblem::Kind kind = characterProblem(c);
        if (kind != TargetProblem::None
            && (!isEmojiGlue(c) || denied.contains(c) || !isEmojiSequence(clusterAt(text, position))))
            return problemOf(kind, c);
        const bool ascii = c < 0x80; // no marks, and a script only for letters
        if (maxMarks >= 0) {
            // What draws nothing of its own (a variation selector, a joiner) between
            // two marks leaves them on the same character.
            if (!ascii && isDiacritic(c)) {
                ++marks;
            } else if (ascii || !isIgnorable(c)) {
                marks = ascii ? 0 : diacriticsIn(c);
                base = c;
            }
            if (marks > maxMarks) {
                TargetProblem problem = problemOf(TargetProblem::TooManyMarks, base);
                problem.count = marks;
                problem.limit = maxMarks;
                return problem;
            }
        }
        if (oneScript && (!ascii || (c | 0x20) - U'a' < 26)) {
            static const ScriptSet latin = scriptsOf(U'a');
            const ScriptSet own = ascii ? latin : scriptsOf(c);
            if (own.any()) {
                if (!haveScripts) {
                    scripts = own;
                    haveScripts = true;
                } else if ((scripts & own).none()) {
                    TargetProblem problem = problemOf(TargetProblem::MixedScripts, c);
                    problem.script = scriptOfName(scripts);
                    problem.ownScript = scriptOfName(own);
                    return problem;
                } else {
                    scripts &= own;
                }
            }
        }
        if (k > 0 && notTogether.contains(previous) && notTogether.contains(c)) {
            TargetProblem problem = problemOf(TargetProblem::Together, c);
            problem.other = previous;
            return problem;
        }
        previous = c;
    }

    const bool started = !codes.isEmpty();
    if (started && notFirst.contains(codes.first()))
        return problemOf(TargetProblem::NotFirst, codes.first());
    if (started && notLast.contains(previous))
        return problemOf(TargetProblem::NotLast, previous);
    const std::pair<const QStringList *, TargetProblem::Kind> wordRules[] = {
        {&notEqual, TargetProblem::NotEqual},
        {&notContaining, TargetProblem::NotContaining},
        {&notStartingWith, TargetProblem::NotStartingWith},
    };
    for (const auto &[list, kind] : wordRules) {
        for (int k = 0; k < list->size(); ++k) {
            const QString &word = list->at(k);
            const bool found = kind == TargetProblem::NotEqual      ? text.compare(word, Qt::CaseInsensitive) == 0
                               : kind == TargetProblem::NotContaining ? text.contains(word, Qt::CaseInsensitive)
                                                                      : text.startsWith(word, Qt::CaseInsensitive);
            if (found) {
                TargetProblem problem;
                problem.kind = kind;
                problem.word = k;
                return problem;
            }
        }
    }
    return TargetProblem();
}

QString Target::words(const TargetProblem &problem) const
{
    const char32_t c = problem.c;
    switch (problem.kind) {
    case TargetProblem::None: break;
    case TargetProblem::TooLong:
        return QStringLiteral("too long: %1 of %2 %3").arg(problem.count).arg(problem.limit).arg(lengthUnitWord(problem.unit, problem.limit));
    case TargetProblem::TooShort:
        return QStringLiteral("too short: %1 of at least %2 %3").arg(problem.count).arg(problem.limit).arg(lengthUnitWord(problem.unit, problem.limit));
    case TargetProblem::NotAllowed: return describeCharacter(c) + QStringLiteral(" not allowed");
    case TargetProblem::SmallLettersOnly: return describeCharacter(c) + QStringLiteral(" not allowed: small letters only");
    case TargetProblem::CompatibilityForm:
        return describeCharacter(c) + QStringLiteral(" not allowed: a compatibility form of ") + shownForm(compatibilityForm(c));
    case TargetProblem::TooManyMarks:
        return (c != 0 ? QStringLiteral("too many marks on %1: ").arg(describeCharacter(c)) : QStringLiteral("too many marks at the start: "))
            + QStringLiteral("%1 of at most %2").arg(problem.count).arg(problem.limit);
    case TargetProblem::MixedScripts:
        return QStringLiteral("may not mix %1 with %2: %3").arg(scriptName(problem.script), scriptName(problem.ownScript), describeCharacter(c));
    case TargetProblem::Together:
        if (showsAlone(problem.other) && showsAlone(c)) {
            const char32_t pair[2] = {problem.other, c};
            return QStringLiteral("may not have \"%1\" together").arg(QString::fromUcs4(pair, 2));
        }
        return QStringLiteral("may not have %1 next to %2").arg(shownCharacter(problem.other), shownCharacter(c));
    case TargetProblem::NotFirst: return QStringLiteral("may not start with ") + shownCharacter(c);
    case TargetProblem::NotLast: return QStringLiteral("may not end with ") + shownCharacter(c);
    case TargetProblem::NotEqual: return QStringLiteral("may not be \"%1\"").arg(shownText(notEqual.value(problem.word)));
    case TargetProblem::NotContaining: return QStringLiteral("may not contain \"%1\"").arg(shownText(notContaining.value(problem.word)));
    case TargetProblem::NotStartingWith:
        return QStringLiteral("may not start with \"%1\"").arg(shownText(notStartingWith.value(problem.word)));
    }
    return QString();
}

size_t qHash(const TargetProblem &problem, size_t seed)
{
    // Each pair of fields multiplied by its own odd number and the high halves of the
    // sum taken: a few instructions, and every field reaches the low bits a table of
    // slots takes.
    const quint64 h = (quint64(problem.kind) << 40 ^ quint64(problem.unit) << 32 ^ problem.c) * 0x9E3779B97F4A7C15ULL
        + (quint64(uint(problem.count)) << 32 | uint(problem.limit)) * 0xC2B2AE3D27D4EB4FULL
        + (quint64(problem.other) << 32 | uint(problem.word)) * 0x165667B19E3779F9ULL
        + (quint64(uint(problem.script)) << 32 | uint(problem.ownScript)) * 0x27D4EB2F165667C5ULL;
    return size_t(h >> 32 ^ h >> 48) ^ seed;
}

QString Target::lengthRule() const
{
    QString rule = firstLength().words();
    if (secondLength)
        rule += QStringLiteral(", ") + secondLength->words();
    return rule;
}

namespace {
// "3-16", "-32" or "2-": a length rule. Returns why it is none; empty when it is one.
QString parseLength(const QString &value, int *min, int *max)
{
    const QString malformed = QStringLiteral("the length must read MIN-MAX, such as 3-16, not '%1'").arg(shownText(value));
    const qsizetype dash = value.indexOf(u'-');
    if (dash < 0)
        return malformed;
    const QString low = value.left(dash).trimmed();
    const QString high = value.mid(dash + 1).trimmed();
    QString tooLarge;
    auto number = [&](const QString &text, int *out) {
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        const QString digits = text.size() > 1 ? QString(text).remove(QRegularExpression(QStringLiteral("^0+(?=.)"))) : text;
        if (digits.size() > 6 || digits.toInt() > MaxLengthRule) {
            tooLarge = QStringLiteral("a length may be at most %1, not %2").arg(MaxLengthRule).arg(shownText(digits));
            return false;
        }
        *out = digits.toInt();
        return true;
    };
    *min = 1;
    *max = -1;
    if ((!low.isEmpty() && !number(low, min)) || (!high.isEmpty() && !number(high, max)))
        return tooLarge.isEmpty() ? malformed : tooLarge;
    if (low.isEmpty() && high.isEmpty())
        return malformed;
    return *max < 0 || *min <= *max ? QString() : malformed;
}

std::optional<LengthUnit> parseUnit(const QString &value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("code points"))
        return LengthUnit::CodePoints;
    if (v == QLatin1String("utf-16 units"))
        return LengthUnit::Utf16Units;
    if (v == QLatin1String("graphemes"))
        return LengthUnit::Graphemes;
    if (v == QLatin1String("utf-8 bytes"))
        return LengthUnit::Utf8Bytes;
    return std::nullopt;
}

const QString UnitChoices = QStringLiteral("'code points', 'UTF-16 units', 'graphemes' or 'UTF-8 bytes'");

// yes or no, in any case.
std::optional<bool> parseYesNo(const QString &value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("yes"))
        return true;
    if (v == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// The first character of a text a name, kind, source or date could not show in a
// list or a menu: a control or format character, a line or paragraph break.
std::optional<char32_t> unshowable(const QString &value)
{
    const QList<uint> codes = value.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        // The joiners belong to emoji and to some scripts' words.
        if (!isPrintable(c) && c != 0x200C && c != 0x200D)
            return c;
    }
    return std::nullopt;
}

const QStringList KnownKeys = {
    QStringLiteral("name"),           QStringLiteral("kind"),
    QStringLiteral("source"),         QStringLiteral("checked"),
    QStringLiteral("length"),         QStringLiteral("unit"),
    QStringLiteral("second-length"),  QStringLiteral("allow"),
    QStringLiteral("deny"),           QStringLiteral("not-first"),
    QStringLiteral("not-last"),       QStringLiteral("not-together"),
    QStringLiteral("small-letters-only"), QStringLiteral("scripts"),
    QStringLiteral("compatibility-characters"), QStringLiteral("marks-per-character"),
    QStringLiteral("not-containing"), QStringLiteral("not-equal"),
    QStringLiteral("not-starting-with"),
};
} // namespace

std::optional<Target> parseTarget(const QString &text, const QString &path, QString *error)
{
    Target target;
    target.file = path;
    target.allowed.parse(QStringLiteral("printable"));
    QStringList seen;
    auto fail = [&](int line, const QString &why) {
        if (error)
            *error = fileProblem(path, line, why);
        return std::nullopt;
    };

    for (const KeyValueLine &line : keyValueLines(text)) {
        const int number = line.number;
        const QString &key = line.key;
        const QString &value = line.value;
        // Until a line is one of ours, the file may be anything (a link to a file of the
        // system's): say so without repeating what it holds.
        if (seen.isEmpty() && !KnownKeys.contains(key))
            return fail(number, QStringLiteral("not a target file: no 'key: value' line of one here"));
        if (key.isEmpty())
            return fail(number, QStringLiteral("expected 'key: value'"));
        if (!KnownKeys.contains(key))
            return fail(number, QStringLiteral("unknown key '%1'").arg(shownText(key)));
        if (seen.contains(key))
            return fail(number, QStringLiteral("'%1' given twice").arg(key));
        seen.append(key);

        QString why;
        if (key == QLatin1String("name") || key == QLatin1String("kind") || key == QLatin1String("source")
            || key == QLatin1String("checked")) {
            if (const std::optional<char32_t> c = unshowable(value))
                return fail(number, QStringLiteral("the %1 holds %2, which cannot be shown").arg(key, codePointText(*c)));
            if (key == QLatin1String("name")) {
                if (value.isEmpty())
                    return fail(number, QStringLiteral("the name is empty"));
                // A name of fillers or marks alone would be an empty line in the menu.
                const QList<uint> codes = value.toUcs4();
                if (std::none_of(codes.begin(), codes.end(), [](uint c) { return showsAlone(char32_t(c)); }))
                    return fail(number, QStringLiteral("the name shows nothing: %1").arg(shownText(value)));
                target.name = value;
            } else if (key == QLatin1String("kind")) {
                target.kind = value;
            } else if (key == QLatin1String("source")) {
                target.source = value;
            } else {
                target.checked = value;
            }
        } else if (key == QLatin1String("length")) {
            why = parseLength(value, &target.minLength, &target.maxLength);
        } else if (key == QLatin1String("unit")) {
            const std::optional<LengthUnit> unit = parseUnit(value);
            if (!unit)
                return fail(number, QStringLiteral("the unit must be %1, not '%2'").arg(UnitChoices, shownText(value)));
            target.unit = *unit;
        } else if (key == QLatin1String("second-length")) {
            static const QRegularExpression form(QStringLiteral("^([0-9]*\\s*-\\s*[0-9]*)\\s+(\\S.*)$"));
            const QRegularExpressionMatch match = form.match(value);
            const std::optional<LengthUnit> unit = match.hasMatch() ? parseUnit(match.captured(2)) : std::nullopt;
            if (!unit)
                return fail(number, QStringLiteral("the second length must read MIN-MAX UNIT, such as -96 UTF-8 bytes, "
                                                   "with the unit %1, not '%2'")
                                        .arg(UnitChoices, shownText(value)));
            LengthBound bound;
            bound.unit = *unit;
            why = parseLength(match.captured(1), &bound.min, &bound.max);
            target.secondLength = bound;
        } else if (key == QLatin1String("allow")) {
            target.allowed = CharClass();
            why = target.allowed.parse(value);
            if (why.isEmpty() && target.allowed.isEmpty())
                why = QStringLiteral("nothing is allowed");
        } else if (key == QLatin1String("deny")) {
            why = target.denied.parse(value);
        } else if (key == QLatin1String("not-first")) {
            why = target.notFirst.parse(value);
        } else if (key == QLatin1String("not-last")) {
            why = target.notLast.parse(value);
        } else if (key == QLatin1String("not-together")) {
            why = target.notTogether.parse(value);
        } else if (key == QLatin1String("small-letters-only") || key == QLatin1String("compatibility-characters")) {
            const std::optional<bool> yes = parseYesNo(value);
            if (!yes)
                return fail(number, QStringLiteral("%1 is 'yes' or 'no', not '%2'").arg(key, shownText(value)));
            if (key == QLatin1String("small-letters-only"))
                target.smallLettersOnly = *yes;
            else
                target.compatibilityCharacters = *yes;
        } else if (key == QLatin1String("scripts")) {
            const QString v = value.toLower();
            if (v != QLatin1String("one") && v != QLatin1String("any"))
                return fail(number, QStringLiteral("scripts is 'one' or 'any', not '%1'").arg(shownText(value)));
            target.oneScript = v == QLatin1String("one");
        } else if (key == QLatin1String("marks-per-character")) {
            bool ok = value.size() <= 2 && std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            const int marks = ok ? value.toInt(&ok) : -1;
            if (!ok || marks > MaxMarksRule)
                return fail(number, QStringLiteral("marks-per-character is a number from 0 to %1, not '%2'")
                                        .arg(MaxMarksRule)
                                        .arg(shownText(value)));
            target.maxMarks = marks;
        } else if (key == QLatin1String("not-containing")) {
            target.notContaining = value.split(u' ', Qt::SkipEmptyParts);
        } else if (key == QLatin1String("not-equal")) {
            target.notEqual = value.split(u' ', Qt::SkipEmptyParts);
        } else {
            target.notStartingWith = value.split(u' ', Qt::SkipEmptyParts);
        }
        if (!why.isEmpty())
            return fail(number, why);
    }
    if (target.name.isEmpty())
        return fail(0, QStringLiteral("no 'name:' line"));
    target.allowed.remove(target.denied);
    return target;
}

std::optional<Target> readTargetFile(const QString &path, QString *error)
{
    const FileBytes file = readFileBytes(QFile::encodeName(path), MaxTargetFileSize, FileKinds::RegularOnly);
    auto fail = [&](const QString &why) {
        if (error)
            *error = fileProblem(path, 0, why);
        return std::nullopt;
    };
    switch (file.outcome) {
    case FileBytes::Read: break;
    case FileBytes::Missing:
    case FileBytes::Denied:
    case FileBytes::OpenFailed: return fail(file.error);
    case FileBytes::Folder: return fail(QStringLiteral("a folder, not a target file"));
    case FileBytes::NotRegular: return fail(QStringLiteral("not a plain file (a pipe, a device or a socket)"));
    case FileBytes::TooLarge: return fail(QStringLiteral("too large for a target file"));
    case FileBytes::ReadFailed: return fail(QStringLiteral("read failed: ") + file.error);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(file.bytes);
    if (decoder.hasError())
        return fail(QStringLiteral("not UTF-8 text"));
    return parseTarget(text, path, error);
}
