#include "CommandLine.h"
#include "GuiArguments.h"
#include "StyleNames.h"

#include <Engine.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {
// The options QGuiApplication and QApplication take from the command line themselves;
// Qt also accepts each of them with two dashes.
const QSet<QString> &guiOptionsWithValue()
{
    static const QSet<QString> names = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("display"),
        QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("visual"),
    };
    return names;
}

const QSet<QString> &guiFlags()
{
    static const QSet<QString> names = {
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"),
    };
    return names;
}

// Options written only as -name=value.
const QStringList &guiOptionsWithEquals()
{
    static const QStringList prefixes = {
        QStringLiteral("style="), QStringLiteral("stylesheet="), QStringLiteral("qmljsdebugger="),
        QStringLiteral("dialogs="), QStringLiteral("fontengine="),
    };
    return prefixes;
}
} // namespace

namespace {
// Classic, or a style in styles/ beside the program. There is no application object
// yet to tell where the program is, so the kernel tells.
bool isOurStyle(const QString &name)
{
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/styles");
    QStringList names{classicStyleName()};
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files))
        names.append(file.chopped(4));
    return !styleNameMatching(name, names).isEmpty();
}

// How many arguments Qt's own option at i takes up (itself and its value), or 0 when
// the argument is not one of them.
int guiOptionLength(const QStringList &arguments, qsizetype i)
{
    QString name = arguments.at(i);
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 2);
    else if (name.startsWith(u'-'))
        name.remove(0, 1);
    else
        return 0;
    if (guiFlags().contains(name))
        return 1;
    // "--style Bold" names one of our styles: the command line's, not a widget style.
    if (name == QLatin1String("style") && arguments.at(i).startsWith(QLatin1String("--")) && i + 1 < arguments.size()
        && isOurStyle(arguments.at(i + 1)))
        return 0;
    if (guiOptionsWithValue().contains(name))
        return i + 1 < arguments.size() ? 2 : 0;
    const bool withEquals = std::any_of(guiOptionsWithEquals().begin(), guiOptionsWithEquals().end(),
                                        [&](const QString &prefix) { return name.startsWith(prefix); });
    return withEquals ? 1 : 0;
}
} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size();) {
        const int length = guiOptionLength(arguments, i);
        if (length == 0)
            return true;
        i += length;
    }
    return false;
}

QString guiOptionAmong(const QStringList &arguments)
{
    // Our options that take the next argument as their value.
    static const QSet<QString> withValue = {
        QStringLiteral("-n"), QStringLiteral("--count"), QStringLiteral("-w"), QStringLiteral("--weird"),
        QStringLiteral("-l"), QStringLiteral("--left"), QStringLiteral("-r"), QStringLiteral("--right"),
        QStringLiteral("-s"), QStringLiteral("--style"), QStringLiteral("--letters"),
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (withValue.contains(argument)) {
            ++i; // --style is ours here, and its value is a name, not an option
            continue;
        }
        if (argument.startsWith(QLatin1String("--style=")))
            continue; // ours too
        if (guiOptionLength(arguments, i) > 0)
            return argument;
    }
    return QString();
}

bool wantsCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return wantsCommandLine(arguments);
}
