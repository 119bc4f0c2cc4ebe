#include "ArgumentText.h"

#include "Utf8Text.h"

QString decodeArgument(const QByteArray &bytes, int *firstNotUtf8)
{
    int notUtf8 = -1;
    // Never more UTF-16 units than bytes: written straight into the text's own room.
    const qsizetype size = bytes.size();
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype used = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < size;) {
        if (p[i] < 0x80) {
            out[used++] = p[i++];
            continue;
        }
        const int length = utf8SequenceLength(p + i, size - i);
        if (length == 0) {
            if (notUtf8 < 0)
                notUtf8 = p[i];
            out[used++] = char16_t(0xDC00 + p[i]);
            ++i;
            continue;
        }
        // Decoded here rather than by Qt, which drops a byte-order mark that starts a
        // piece: every character the user gave is kept.
        char32_t c = p[i] & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (p[i + k] & 0x3F);
        if (QChar::requiresSurrogates(c)) {
            out[used++] = QChar::highSurrogate(c);
            out[used++] = QChar::lowSurrogate(c);
        } else {
            out[used++] = char16_t(c);
        }
        i += length;
    }
    text.truncate(used);
    if (firstNotUtf8)
        *firstNotUtf8 = notUtf8;
    return text;
}

int notUtf8ByteIn(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        // A lone one: half of a pair is a character, not a byte.
        if (c >= 0xDC80 && c <= 0xDCFF && (at == 0 || !text.at(at - 1).isHighSurrogate()))
            return c - 0xDC00;
    }
    return -1;
}

QByteArray encodeArgument(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool kept = i < text.size() && text.at(i).unicode() >= 0xDC80 && text.at(i).unicode() <= 0xDCFF
                          && !(i > 0 && text.at(i - 1).isHighSurrogate());
        if (i < text.size() && !kept)
            continue;
        bytes += QStringView(text).mid(start, i - start).toUtf8();
        if (kept)
            bytes += char(text.at(i).unicode() - 0xDC00);
        start = i + 1;
    }
    return bytes;
}

QString notUtf8Text(int byte)
{
    return QStringLiteral("byte 0x%1 is not UTF-8").arg(QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
}

QStringList decodeArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments.append(decodeArgument(QByteArray(argv[i])));
    return arguments;
}

QString startedName(int argc, char *argv[], const QString &fallback)
{
    if (argc < 1 || !argv[0])
        return fallback;
    QString name = decodeArgument(QByteArray(argv[0]));
    name = name.mid(name.lastIndexOf(u'/') + 1);
    return name.isEmpty() ? fallback : name;
}
