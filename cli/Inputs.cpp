#include "Inputs.h"

#include "Messages.h"

#include "NameMatching.h"

#include <Platform.h>

#include <unistd.h>

int forEachText(const QStringList &given, const std::function<bool(const QString &text)> &each)
{
    if (!given.isEmpty() && given != QStringList{QStringLiteral("-")}) {
        for (const QString &text : given) {
            if (!each(text))
                break;
        }
        return ExitDone;
    }
    LineReader lines(STDIN_FILENO);
    QByteArray line;
    while (lines.next(line)) {
        if (!each(decodeArgument(line)))
            return ExitDone;
    }
    if (!lines.error().isEmpty()) {
        printError(QStringLiteral("cannot read standard input: %1").arg(lines.error()));
        return ExitFileFailure;
    }
    return ExitDone;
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

int unknownTarget(const TargetList &list, const QString &name)
{
    QStringList names;
    for (const Target &target : list.targets)
        names.append(target.name);
    if (names.isEmpty())
        return usageError(QStringLiteral("unknown target '%1': there are no targets").arg(name));
    return usageError(QStringLiteral("unknown target '%1'; the nearest is '%2' (see --list-targets)")
                          .arg(name, nearestName(name, names)));
}
