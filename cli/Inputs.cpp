#include "Inputs.h"

#include "Messages.h"

#include <QFile>
#include <QStringDecoder>

QStringList textsFrom(const QStringList &given)
{
    if (!given.isEmpty() && given != QStringList{QStringLiteral("-")})
        return given;
    QStringList lines;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return lines;
    // Read whole: a pipe may not know it is at its end until a read comes back empty.
    const QByteArray bytes = in.readAll();
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    QStringDecoder utf8(QStringDecoder::Utf8);
    for (QByteArray &line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(utf8(line));
    }
    return lines;
}

TargetList loadTargetsSaying()
{
    TargetList list = loadTargets();
    for (const QString &error : list.errors)
        printError(QStringLiteral("target file refused: ") + error);
    return list;
}

QStringList styleNames()
{
    return QStringList{classicStyleName()} + shippedStyleNames();
}
