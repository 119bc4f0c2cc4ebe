// The verbs that print what the program knows: its help, version, styles and targets.
#include "Inputs.h"
#include "Messages.h"
#include "Options.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Platform.h>

namespace {
// The licence the package's copyright file gives.
const char LicenceText[] =
    "Licence: proprietary. All rights reserved. %1 may be installed and used\n"
    "free of charge; it may not be sold, and it may be passed on only whole and\n"
    "unchanged.\n";

// %1 is the name the program was started by, %2 the options. No line is wider than 80
// columns.
const char HelpText[] =
    "Usage: %1 [options] NICK\n"
    "  or:  %1 [options] -\n"
    "  or:  %1 --check [TEXT...|-]  or  %1 --plain [TEXT...|-]\n"
    "Makes variants of NICK, one a line, without opening the window. Given -, makes\n"
    "the variants of every nick on standard input, one nick a line.\n"
    "\n"
    "%2"
    "\n"
    "-w cannot go with -l or -r. Targets are read from targets/ beside the program\n"
    "and from ~/.local/share/Zorbel2/targets.\n"
    "Without arguments %1 opens its window.\n"
    "\n"
    "Exit status: 0 done, 1 a letter file could not be used, the output could not\n"
    "be written, a nick cannot fit the target or (--check) a text does not fit,\n"
    "2 a usage error.\n"
    "\n"
    "Home page: " ZORBEL2_HOMEPAGE "\n";
} // namespace

int showHelp()
{
    const QString help = QString::fromUtf8(HelpText).arg(programName(), optionsHelp());
    return printLines({help.chopped(1)}, QStringLiteral("the help"));
}

int showVersion()
{
    const QString text = AppIdentity::title() + u' ' + AppIdentity::versionNumbers() + u'\n' + AppIdentity::copyright()
                         + u'\n' + QString::fromUtf8(LicenceText).arg(AppIdentity::title());
    return printLines({text.chopped(1)}, QStringLiteral("the version"));
}

int listStyles()
{
    return printLines(styleNames(), QStringLiteral("the style names"));
}

int listTargets()
{
    const TargetList list = loadTargetsSaying();
    Utf8Output out(stdout);
    for (const Target &target : list.targets) {
        const QStringList columns{target.name, target.kind, target.lengthRule(), target.source};
        for (qsizetype k = 0; k < columns.size(); ++k) {
            if (k > 0)
                out.appendUtf8("\t");
            out.appendVisible(columns[k]);
        }
        out.endLine();
    }
    return finishOutput(out, QStringLiteral("the output"));
}
