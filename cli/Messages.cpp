#include "Messages.h"

#include "Utf8Output.h"

#include <Platform.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
QString &name()
{
    static QString started = QStringLiteral("zorbel2");
    return started;
}

void writeError(const QString &text)
{
    const QByteArray bytes = encodeArgument(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

// Why standard output refused what was written to it.
QString outputFailure()
{
    if (standardOutputWasClosed())
        return QStringLiteral("standard output is closed");
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

const QString &programName()
{
    return name();
}

void setProgramName(const QString &started)
{
    name() = started;
}

void printError(const QString &message)
{
    writeError(programName() + QStringLiteral(": ") + message + u'\n');
}

int usageError(const QString &message)
{
    printError(message);
    writeError(QStringLiteral("Try '%1 --help'\n").arg(programName()));
    return ExitUsage;
}

int writeFailure(const QString &what)
{
    printError(QStringLiteral("cannot write %1: %2").arg(what, outputFailure()));
    return ExitFileFailure;
}

int finishOutput(Utf8Output &out, const QString &what)
{
    return out.flush() ? ExitDone : writeFailure(what);
}

int printLines(const QStringList &lines, const QString &what)
{
    Utf8Output out(stdout);
    for (const QString &line : lines) {
        out.append(line);
        out.endLine();
    }
    return finishOutput(out, what);
}
