#include "ArgumentText.h"

namespace {
// The length of the well-formed UTF-8 sequence at p, or 0 when there is none.
int sequenceLength(const unsigned char *p, qsizetype left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : low;
        high = b == 0xED ? 0x9F : high;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : low;
        high = b == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}
} // namespace

QString decodeArgument(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int length = sequenceLength(p + i, size - i);
        if (length == 0) {
            text.append(QChar(char16_t(0xDC00 + p[i])));
            ++i;
            continue;
        }
        text.append(QString::fromUtf8(reinterpret_cast<const char *>(p + i), length));
        i += length;
    }
    return text;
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

QString startedName(int argc, char *argv[], const QString &fallback)
{
    if (argc < 1 || !argv[0])
        return fallback;
    QString name = decodeArgument(QByteArray(argv[0]));
    name = name.mid(name.lastIndexOf(u'/') + 1);
    return name.isEmpty() ? fallback : name;
}
