#include "ArgumentText.h"

#include "Utf8Text.h"

QString decodeArgument(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int length = utf8SequenceLength(p + i, size - i);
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
