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

double strictNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw TypeMismatchError();
    return value;
}

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'G', 15);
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
