#include "Target.h"

#include "Graphemes.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {
// Target files are a few hundred bytes; anything far larger is not one.
constexpr qint64 MaxTargetFileSize = 64 * 1024;
// A length rule beyond this is a typing slip, not a place's rule.
constexpr int MaxLengthRule = 100000;

// The two-letter general categories, in the order of QChar::Category.
const char *const CategoryCodes[] = {
    "Mn", "Mc", "Me", "Nd", "Nl", "No", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn", "Lu",
    "Ll", "Lt", "Lm", "Lo", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So",
};
constexpr int CategoryCount = int(sizeof(CategoryCodes) / sizeof(CategoryCodes[0]));

constexpr unsigned long long bit(QChar::Category c)
{
    return 1ULL << unsigned(c);
}

// What is never printable: controls, format characters, surrogates, private use,
// unassigned code points and the line and paragraph separators.
constexpr unsigned long long NotPrintable = bit(QChar::Other_Control) | bit(QChar::Other_Format)
    | bit(QChar::Other_Surrogate) | bit(QChar::Other_PrivateUse) | bit(QChar::Other_NotAssigned)
    | bit(QChar::Separator_Line) | bit(QChar::Separator_Paragraph);

// The categories a name such as "L" or "Lu" stands for; 0 for none.
unsigned long long categoriesNamed(const QString &name)
{
    unsigned long long result = 0;
    for (int k = 0; k < CategoryCount; ++k) {
        const QString code = QLatin1String(CategoryCodes[k]);
        if (code == name || (name.size() == 1 && code.at(0) == name.at(0)))
            result |= 1ULL << unsigned(k);
    }
    return result;
}

std::optional<char32_t> codePointItem(const QString &item)
{
    if (item.startsWith(QLatin1String("U+"), Qt::CaseInsensitive) && item.size() >= 6 && item.size() <= 8) {
        bool ok = false;
        const uint value = item.mid(2).toUInt(&ok, 16);
        if (ok && value <= 0x10FFFF)
            return char32_t(value);
        return std::nullopt;
    }
    const QList<uint> codes = item.toUcs4();
    if (codes.size() == 1)
        return char32_t(codes.first());
    return std::nullopt;
}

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

bool isCapital(char32_t c)
{
    return QChar::isUpper(c) || QChar::isTitleCase(c);
}

// Visits the code points of text; a lone surrogate is visited as itself.
template<typename F>
void forEachCodePoint(const QString &text, F &&f)
{
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; ++p) {
        const char16_t u = text.at(p).unicode();
        if (QChar::isHighSurrogate(u) && p + 1 < n && QChar::isLowSurrogate(text.at(p + 1).unicode())) {
            f(QChar::surrogateToUcs4(u, text.at(p + 1).unicode()));
            ++p;
        } else {
            f(char32_t(u));
        }
    }
}
} // namespace

bool CharClass::Items::has(char32_t c) const
{
    if (categories != 0 || printable) {
        const unsigned long long cat = 1ULL << unsigned(QChar::category(c));
        if ((categories & cat) != 0 || (printable && (NotPrintable & cat) == 0))
            return true;
    }
    for (const auto &range : ranges) {
        if (c >= range.first && c <= range.second)
            return true;
    }
    return false;
}

void CharClass::cacheAscii()
{
    for (char32_t c = 0; c < 128; ++c)
        m_ascii[c] = m_with.has(c) && !m_without.has(c);
}

void CharClass::addRange(char32_t first, char32_t last)
{
    m_with.ranges.emplace_back(first, last);
    cacheAscii();
}

void CharClass::addCategories(unsigned long long categories)
{
    m_with.categories |= categories;
    cacheAscii();
}

void CharClass::addPrintable()
{
    m_with.printable = true;
    cacheAscii();
}

void CharClass::remove(const CharClass &other)
{
    m_without.ranges.insert(m_without.ranges.end(), other.m_with.ranges.begin(), other.m_with.ranges.end());
    m_without.categories |= other.m_with.categories;
    m_without.printable = m_without.printable || other.m_with.printable;
    cacheAscii();
}

QString CharClass::parse(const QString &items)
{
    const QStringList parts = items.split(u' ', Qt::SkipEmptyParts);
    for (const QString &item : parts) {
        if (item == QLatin1String("printable")) {
            addPrintable();
            continue;
        }
        if (item == QLatin1String("space")) {
            addRange(U' ', U' ');
            continue;
        }
        if (item.startsWith(QLatin1String("\\p{")) && item.endsWith(u'}')) {
            const unsigned long long categories = categoriesNamed(item.mid(3, item.size() - 4));
            if (categories == 0)
                return QStringLiteral("'%1' is no Unicode category").arg(item);
            addCategories(categories);
            continue;
        }
        if (const std::optional<char32_t> single = codePointItem(item)) {
            addRange(*single, *single);
            continue;
        }
        // A range: two characters (or code points) joined by a hyphen.
        const qsizetype dash = item.indexOf(u'-', 1);
        if (dash > 0) {
            const std::optional<char32_t> first = codePointItem(item.left(dash));
            const std::optional<char32_t> last = codePointItem(item.mid(dash + 1));
            if (first && last) {
                if (*first > *last)
                    return QStringLiteral("the range '%1' runs backwards").arg(item);
                addRange(*first, *last);
                continue;
            }
        }
        return QStringLiteral("'%1' is not a character, a range, a category or 'printable'").arg(item);
    }
    return QString();
}

int Target::lengthOf(const QString &text) const
{
    switch (unit) {
    case LengthUnit::Utf16Units: return int(text.size());
    case LengthUnit::Utf8Bytes: {
        int bytes = 0;
        forEachCodePoint(text, [&](char32_t c) { bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; });
        return bytes;
    }
    case LengthUnit::Graphemes: return int(graphemeCount(text));
    case LengthUnit::CodePoints: break;
    }
    int count = 0;
    forEachCodePoint(text, [&](char32_t) { ++count; });
    return count;
}

bool Target::allows(char32_t c) const
{
    return allowed.contains(c) && !(smallLettersOnly && isCapital(c));
}

QString describeCharacter(char32_t c)
{
    const QString code = QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    const unsigned long long cat = 1ULL << unsigned(QChar::category(c));
    if ((NotPrintable & cat) != 0 || c == U' ')
        return code;
    return QString::fromUcs4(&c, 1) + QStringLiteral(" (") + code + u')';
}

QString Target::firstProblem(const QString &text) const
{
    const int length = lengthOf(text);
    if (maxLength >= 0 && length > maxLength)
        return QStringLiteral("too long: %1 of %2 %3").arg(length).arg(maxLength).arg(lengthUnitWord(unit, maxLength));
    if (length < minLength)
        return QStringLiteral("too short: %1 of at least %2 %3").arg(length).arg(minLength).arg(lengthUnitWord(unit, minLength));

    QString problem;
    char32_t first = 0;
    char32_t previous = 0;
    bool started = false;
    forEachCodePoint(text, [&](char32_t c) {
        if (!problem.isEmpty())
            return;
        if (!allowed.contains(c)) {
            const char32_t lower = QChar::toLower(c);
            problem = describeCharacter(c)
                + (lower != c && allowed.contains(lower) ? QStringLiteral(" not allowed: small letters only")
                                                         : QStringLiteral(" not allowed"));
            return;
        }
        if (smallLettersOnly && isCapital(c)) {
            problem = describeCharacter(c) + QStringLiteral(" not allowed: small letters only");
            return;
        }
        if (!started) {
            first = c;
            started = true;
        } else if (notTogether.contains(previous) && notTogether.contains(c)) {
            const char32_t pair[2] = {previous, c};
            problem = QStringLiteral("may not have \"%1\" together").arg(QString::fromUcs4(pair, 2));
            return;
        }
        previous = c;
    });
    if (!problem.isEmpty())
        return problem;
    if (started && notFirst.contains(first))
        return QStringLiteral("may not start with ") + QString::fromUcs4(&first, 1);
    if (started && notLast.contains(previous))
        return QStringLiteral("may not end with ") + QString::fromUcs4(&previous, 1);
    for (const QString &word : notEqual) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return QStringLiteral("may not be \"%1\"").arg(word);
    }
    for (const QString &word : notContaining) {
        if (text.contains(word, Qt::CaseInsensitive))
            return QStringLiteral("may not contain \"%1\"").arg(word);
    }
    return QString();
}

QString Target::lengthRule() const
{
    const int shown = maxLength >= 0 ? maxLength : minLength;
    const QString word = lengthUnitWord(unit, shown);
    if (maxLength < 0)
        return QStringLiteral("at least %1 %2").arg(minLength).arg(word);
    if (minLength <= 1)
        return QStringLiteral("up to %1 %2").arg(maxLength).arg(word);
    return QStringLiteral("%1-%2 %3").arg(minLength).arg(maxLength).arg(word);
}

namespace {
// "3-16", "-32" or "2-": a length rule. Returns false when it is none.
bool parseLength(const QString &value, int *min, int *max)
{
    const qsizetype dash = value.indexOf(u'-');
    if (dash < 0)
        return false;
    const QString low = value.left(dash).trimmed();
    const QString high = value.mid(dash + 1).trimmed();
    auto number = [](const QString &text, int *out) {
        if (text.isEmpty() || text.size() > 6)
            return false;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return false;
        }
        *out = text.toInt();
        return *out <= MaxLengthRule;
    };
    *min = 1;
    *max = -1;
    if (!low.isEmpty() && !number(low, min))
        return false;
    if (!high.isEmpty() && !number(high, max))
        return false;
    if (low.isEmpty() && high.isEmpty())
        return false;
    return *max < 0 || *min <= *max;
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
} // namespace

std::optional<Target> parseTarget(const QString &text, const QString &path, QString *error)
{
    Target target;
    target.file = path;
    target.allowed.addPrintable();
    CharClass denied;
    QStringList seen;
    auto fail = [&](int line, const QString &why) {
        if (error)
            *error = line > 0 ? QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(why)
                              : QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };

    const QStringList lines = text.split(u'\n');
    for (int k = 0; k < lines.size(); ++k) {
        const int number = k + 1;
        QString line = lines[k];
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            return fail(number, QStringLiteral("expected 'key: value'"));
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        if (seen.contains(key))
            return fail(number, QStringLiteral("'%1' given twice").arg(key));
        seen.append(key);

        QString why;
        if (key == QLatin1String("name")) {
            if (value.isEmpty())
                return fail(number, QStringLiteral("the name is empty"));
            target.name = value;
        } else if (key == QLatin1String("kind")) {
            target.kind = value;
        } else if (key == QLatin1String("source")) {
            target.source = value;
        } else if (key == QLatin1String("checked")) {
            target.checked = value;
        } else if (key == QLatin1String("length")) {
            if (!parseLength(value, &target.minLength, &target.maxLength))
                return fail(number, QStringLiteral("the length must read MIN-MAX, such as 3-16, not '%1'").arg(value));
        } else if (key == QLatin1String("unit")) {
            const std::optional<LengthUnit> unit = parseUnit(value);
            if (!unit)
                return fail(number, QStringLiteral("the unit must be 'code points', 'UTF-16 units', 'graphemes' or 'UTF-8 bytes', not '%1'").arg(value));
            target.unit = *unit;
        } else if (key == QLatin1String("allow")) {
            target.allowed = CharClass();
            why = target.allowed.parse(value);
            if (why.isEmpty() && target.allowed.isEmpty())
                why = QStringLiteral("nothing is allowed");
        } else if (key == QLatin1String("deny")) {
            why = denied.parse(value);
        } else if (key == QLatin1String("not-first")) {
            why = target.notFirst.parse(value);
        } else if (key == QLatin1String("not-last")) {
            why = target.notLast.parse(value);
        } else if (key == QLatin1String("not-together")) {
            why = target.notTogether.parse(value);
        } else if (key == QLatin1String("small-letters-only")) {
            if (value != QLatin1String("yes") && value != QLatin1String("no"))
                return fail(number, QStringLiteral("small-letters-only is 'yes' or 'no', not '%1'").arg(value));
            target.smallLettersOnly = value == QLatin1String("yes");
        } else if (key == QLatin1String("not-containing")) {
            target.notContaining = value.split(u' ', Qt::SkipEmptyParts);
        } else if (key == QLatin1String("not-equal")) {
            target.notEqual = value.split(u' ', Qt::SkipEmptyParts);
        } else {
            return fail(number, QStringLiteral("unknown key '%1'").arg(key));
        }
        if (!why.isEmpty())
            return fail(number, why);
    }
    if (target.name.isEmpty())
        return fail(0, QStringLiteral("no 'name:' line"));
    target.allowed.remove(denied);
    return target;
}

std::optional<Target> readTargetFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxTargetFileSize + 1);
    if (bytes.size() > MaxTargetFileSize) {
        if (error)
            *error = QStringLiteral("%1: too large for a target file").arg(path);
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("%1: not UTF-8 text").arg(path);
        return std::nullopt;
    }
    return parseTarget(text, path, error);
}
