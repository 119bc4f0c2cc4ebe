#include "CommandLine.h"

#include <QSet>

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

bool wantsCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 2);
        else if (name.startsWith(u'-'))
            name.remove(0, 1);
        else
            return true; // a nick
        if (guiFlags().contains(name))
            continue;
        if (guiOptionsWithValue().contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        const bool withEquals = std::any_of(guiOptionsWithEquals().begin(), guiOptionsWithEquals().end(),
                                            [&](const QString &prefix) { return name.startsWith(prefix); });
        if (!withEquals)
            return true;
    }
    return false;
}

bool wantsCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return wantsCommandLine(arguments);
}
