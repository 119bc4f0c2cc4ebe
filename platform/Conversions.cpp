#include "Conversions.h"

#include "RuntimeError.h"

#include <QLocale>

#include <cmath>

namespace {
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

double leadingNumber(const QString &text)
{
    // Collect the characters of the leading number with blanks taken out, then let
    // the C locale read them, so the regional format has no say here.
    QString number;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    auto takeDigits = [&] {
        int taken = 0;
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
            number += text[i++];
            ++taken;
        }
        return taken;
    };

    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    int digits = takeDigits();
    if (i < n && text[i] == u'.') {
        number += text[i++];
        digits += takeDigits();
    }
    if (digits == 0)
        return 0.0;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        while (j < n && isBlank(text[j]))
            ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        int expDigits = 0;
        for (; j < n; ++j) {
            if (isDigit(text[j])) {
                exponent += text[j];
                ++expDigits;
            } else if (!isBlank(text[j])) {
                break;
            }
        }
        if (expDigits > 0)
            number += exponent;
    }

    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok && std::isinf(value))
        return value; // out of range: the infinity of the right sign
    return ok ? value : 0.0;
}

namespace {
// Marks that some formats put around a sign; they carry no value.
bool isDirectionMark(QChar c)
{
    return c == u'\u200E' || c == u'\u200F' || c == u'\u061C';
}

// The number text this program writes (ASCII digits and minus sign, the format's own
// decimal separator), and the same shape in the format's own digits and minus sign,
// which Qt's reading refuses in some formats ("-7.5" written the Persian way, say).
// Returns false for anything else.
bool readPlainNumber(const QString &text, const QLocale &locale, double *value)
{
    const QString decimal = locale.decimalPoint();
    const QString exponent = locale.exponential();
    const QString zero = locale.zeroDigit();
    QString minus = locale.negativeSign();
    minus.removeIf(isDirectionMark);
    auto isDigit = [&](QChar c) {
        return (c >= u'0' && c <= u'9')
               || (zero.size() == 1 && c.unicode() >= zero[0].unicode() && c.unicode() <= zero[0].unicode() + 9);
    };
    auto digitValue = [&](QChar c) { return c <= u'9' ? c.unicode() - u'0' : c.unicode() - zero[0].unicode(); };
    QString number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipMarks = [&] {
        while (i < n && isDirectionMark(text[i]))
            ++i;
    };
    auto takeDigits = [&] {
        int taken = 0;
        for (skipMarks(); i < n && isDigit(text[i]); skipMarks()) {
            number += QChar(u'0' + digitValue(text[i++]));
            ++taken;
        }
        return taken;
    };
    auto takeSign = [&] {
        skipMarks();
        if (i < n && text[i] == u'-') {
            number += u'-';
            ++i;
        } else if (!minus.isEmpty() && text.mid(i).startsWith(minus)) {
            number += u'-';
            i += minus.size();
        } else if (i < n && text[i] == u'+') {
            ++i;
        }
    };

    takeSign();
    int digits = takeDigits();
    if (text.mid(i).startsWith(decimal)) {
        i += decimal.size();
        number += u'.';
        digits += takeDigits();
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text.mid(i).startsWith(exponent))) {
        i += text[i] == u'e' || text[i] == u'E' ? 1 : exponent.size();
        number += u'e';
        takeSign();
        if (takeDigits() == 0)
            return false;
    }
    skipMarks();
    if (i != n)
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(number, &ok);
    return ok;
}
} // namespace

double strictNumber(const QString &text)
{
    const QLocale locale;
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        ok = readPlainNumber(trimmed, locale, &value);
    if (!ok || !std::isfinite(value))
        throw TypeMismatchError();
    return value;
}

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    // ASCII digits and minus sign in every format; only the decimal separator is the
    // user's. Text that the leading-number reading takes back must not depend on
    // whether the format writes its own digits or a typographic minus.
    QString text = QLocale::c().toString(value, 'G', 15);
    const QString decimal = QLocale().decimalPoint();
    if (decimal != QLatin1String("."))
        text.replace(u'.', decimal);
    return text;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool readFlag(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return strictNumber(trimmed) != 0.0;
}

qint16 roundToInt16(double value)
{
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw OverflowError();
    return qint16(rounded);
}

qint16 readInt16(const QString &text)
{
    return roundToInt16(strictNumber(text));
}
