#include "CommandLine.h"

#include "ParsedOptions.h"
#include "Routing.h"
#include "Verbs.h"

#include <Platform.h>

#include <QCoreApplication>

namespace {
// Reads the options and hands over to the verb they ask for.
int run(const QStringList &arguments)
{
    const QString guiOption = guiOptionAmong(arguments);
    if (!guiOption.isEmpty())
        return usageError(QStringLiteral("'%1' is for the window; it cannot go with a nick or other options").arg(guiOption));
    QString message;
    const std::optional<ParsedOptions> options = ParsedOptions::parse(arguments, &message);
    if (!options)
        return usageError(message);

    if (options->isSet(OptionId::Help))
        return showHelp();
    if (options->isSet(OptionId::Version))
        return showVersion();
    if (options->isSet(OptionId::ListStyles))
        return listStyles();
    if (options->isSet(OptionId::ListTargets))
        return listTargets();
    if (options->isSet(OptionId::Check) && options->isSet(OptionId::Plain))
        return usageError(QStringLiteral("--check and --plain cannot go together"));
    if (options->isSet(OptionId::Check))
        return checkTexts(*options);
    if (options->isSet(OptionId::Plain))
        return readPlain(*options);
    return makeVariants(*options);
}
} // namespace

bool wantsCommandLine(int argc, char *argv[])
{
    return wantsCommandLine(decodeArguments(argc, argv));
}

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(AppIdentity::title());
    QCoreApplication::setApplicationVersion(AppIdentity::versionNumbers());
    setProgramName(startedName(argc, argv, programName()));
    // The arguments as given, so a file name that is not UTF-8 still opens.
    return run(decodeArguments(argc, argv));
}
