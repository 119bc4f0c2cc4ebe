#include "Options.h"

#include <algorithm>

namespace {
// Where the help's descriptions start.
constexpr int HelpColumn = 22;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

std::vector<CommandLineOption> makeTable()
{
    return {
        {OptionId::Count, {"n", "count"}, "N", {},
         {text("how many variants of each nick, 1 to 1000000 (default 10)")}},
        {OptionId::Weird, {"w", "weird"}, "N", {},
         {text("decoration characters on each side, 0 to 10, as the"), text("slider sets them; 0 gives each variant a random length"),
          text("from 1 to 10 (default 5)")}},
        {OptionId::Left, {"l", "left"}, "TEXT", {},
         {text("Put TEXT on the left of every variant; without -r, the"), text("right side is its mirror image.")}},
        {OptionId::Right, {"r", "right"}, "TEXT", {},
         {text("Put TEXT on the right of every variant; without -l, the"), text("left side is its mirror image.")}},
        {OptionId::Style, {"s", "style"}, "NAME", {},
         {text("the look-alikes of a shipped style or of Classic (the"),
          text("default: Letters.dat); see --list-styles; any case will do")},
         {false, OptionId::ListStyles}},
        {OptionId::Letters, {"letters"}, "FILE", {},
         {text("the look-alikes of a letter file of your own; - reads it"), text("from standard input")},
         {true, std::nullopt}},
        {OptionId::Seed, {"seed"}, "N", {},
         {text("draw from the seed N, 0 to 18446744073709551615: the same"),
          text("seed, options, nick and letter file give the same variants")}},
        {OptionId::ListStyles, {"list-styles"}, {}, {}, {text("print the styles' names, one a line, Classic first")}},
        {OptionId::Target, {"t", "target"}, "NAME", {},
         {text("make only variants that fit a place's rules (see"), text("--list-targets); when none can, say why")},
         {false, OptionId::ListTargets}},
        {OptionId::ListTargets, {"list-targets"}, {}, {},
         {text("print the targets: name, kind, length rule and source,"), text("tab-separated")}},
        {OptionId::ShownOn, {"shown-on"}, "NAME[,NAME...]", {},
         {text("make only variants that show whole, with no boxes, on"),
          text("each viewer system named (see --list-viewers); when none"), text("can, say why")},
         {false, OptionId::ListViewers, true}},
        {OptionId::ListViewers, {"list-viewers"}, {}, {},
         {text("print the viewer systems: name and source, tab-separated")}},
        {OptionId::Check, {"check"}, {}, "[TEXT...|-]",
         {text("for each text (each line of standard input for - or none)"),
          text("and each target (or only --target's): the text, the"),
          text("target, and \"fits\" or the first reason it does not,"), text("tab-separated; with --shown-on, for each system"),
          text("named: the text, the system, and \"shows\" or \"boxes:\" and"),
          text("the characters that do not show")}},
        {OptionId::Plain, {"plain"}, {}, "[TEXT...|-]",
         {text("read each text (or line) back as plain text: look-alikes"),
          text("become their letters, those of -s or --letters (the"),
          text("table that made it) first; the mirrored decorations at"), text("both ends go")}},
        {OptionId::HeardAsNick, {"heard-as-nick"}, {}, {},
         {text("make only variants a screen reader's voice hears as the"), text("nick; when none can be, say why")}},
        {OptionId::Heard, {"heard"}, {}, "[TEXT...|-]",
         {text("for each text (or line): the text, the seconds a screen"),
          text("reader's voice takes to say it, the seconds for its plain"),
          text("reading (as --plain reads it, with -s or --letters), and"),
          text("\"as the nick\" or \"spelled out\", tab-separated")}},
        {OptionId::Speak, {"speak"}, "TEXT", {},
         {text("say TEXT aloud with a screen reader's voice")}},
        {OptionId::Help, {"h", "help"}, {}, {}, {text("show this help")}},
        {OptionId::Version, {"V", "v", "version"}, {}, {}, {text("show the version and the licence")}},
        {OptionId::EndOfOptions, {}, {}, {},
         {text("end of the options: what follows is the nick, even when"), text("it starts with -")}},
    };
}
} // namespace

const std::vector<CommandLineOption> &commandLineOptions()
{
    static const std::vector<CommandLineOption> table = makeTable();
    return table;
}

const CommandLineOption &commandLineOption(OptionId id)
{
    const auto &table = commandLineOptions();
    return *std::find_if(table.begin(), table.end(), [id](const CommandLineOption &o) { return o.id == id; });
}

QString optionSpelling(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionSynopsis(const CommandLineOption &option)
{
    QStringList spellings;
    for (const QString &name : option.names)
        spellings.append(optionSpelling(name));
    if (option.names.isEmpty())
        spellings.append(QStringLiteral("--"));
    QString synopsis = spellings.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        synopsis += u' ' + option.valueName;
    if (!option.operands.isEmpty())
        synopsis += u' ' + option.operands;
    return synopsis;
}

QString optionsHelp()
{
    QString help;
    for (const CommandLineOption &option : commandLineOptions()) {
        // Long options line up under the long options of those with a letter too.
        const bool letter = !option.names.isEmpty() && option.names.first().size() == 1;
        QString line = (letter ? QStringLiteral("  ") : QStringLiteral("      ")) + optionSynopsis(option);
        for (const QString &description : option.help) {
            if (line.size() + 2 > HelpColumn) {
                help += line + u'\n';
                line.clear();
            }
            help += line.leftJustified(HelpColumn, u' ') + description + u'\n';
            line.clear();
        }
    }
    return help;
}

ArgumentMeaning meaningOf(const QString &argument)
{
    ArgumentMeaning meaning;
    QString name;
    if (argument.startsWith(QLatin1String("--")) && argument.size() > 2) {
        name = argument.mid(2);
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0)
            name.truncate(equals);
        if (name.size() < 2)
            return meaning;
    } else if (argument.size() == 2 && argument.at(0) == u'-' && argument.at(1) != u'-') {
        name = argument.mid(1);
    } else {
        return meaning;
    }
    for (const CommandLineOption &option : commandLineOptions()) {
        if (option.names.contains(name)) {
            meaning.option = true;
            meaning.takesNext = !option.valueName.isEmpty() && !argument.contains(u'=');
            break;
        }
    }
    return meaning;
}
