#include "Routing.h"

#include "Options.h"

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

// How many arguments Qt's own option at i takes up (itself and its value), or 0 when
// the argument is not one of them: an option of ours never is.
int guiOptionLength(const QStringList &arguments, qsizetype i)
{
    const QString &argument = arguments.at(i);
    if (meaningOf(argument).option)
        return 0;
    QString name = argument;
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 2);
    else if (name.startsWith(u'-'))
        name.remove(0, 1);
    else
        return 0;
    if (guiFlags().contains(name))
        return 1;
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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (meaningOf(argument).takesNext) {
            ++i; // its value is ours too, whatever it looks like
            continue;
        }
        if (guiOptionLength(arguments, i) > 0)
            return argument;
    }
    return QString();
}
