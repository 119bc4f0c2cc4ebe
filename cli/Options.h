#pragma once
// The command line's options, in one table: the parser, --help, the choice between the
// window and the command line and the shells' completions are all made from it, and the
// manual page and the README name every option in it (a test sees to that).

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class OptionId {
    Count,
    Weird,
    Left,
    Right,
    Style,
    Letters,
    Seed,
    ListStyles,
    Target,
    ListTargets,
    ShownOn,
    ListViewers,
    Check,
    Plain,
    HeardAsNick,
    Heard,
    Speak,
    Help,
    Version,
    EndOfOptions, // "--": shown in the help, read by the parser itself
};

// What a shell's completion offers for an option's value (Completion.h).
struct ValueSource
{
    bool file = false;                // a file name
    std::optional<OptionId> listedBy; // the names that option prints, one a line, each up to a tab
    bool commaSeparated = false;      // several of those names, separated by commas
};

struct CommandLineOption
{
    OptionId id;
    QStringList names;   // a letter for -x, a word for --word
    QString valueName;   // the value it takes ("N"), empty for none
    QString operands;    // what follows it on the line, shown in the help ("[TEXT...|-]")
    QStringList help;    // its lines in --help, as they are printed
    ValueSource values = {}; // nothing to offer unless said
};

// Every option, in the order --help lists them.
const std::vector<CommandLineOption> &commandLineOptions();

// The row of an option.
const CommandLineOption &commandLineOption(OptionId id);

// How an option is written on the command line: "-n", "--count".
QString optionSpelling(const QString &name);

// The option's names as --help shows them: "-n, --count N".
QString optionSynopsis(const CommandLineOption &option);

// The help's block of options, a line each, no line wider than 80 columns.
QString optionsHelp();

// What an argument is to the command line: one of its options (written "-n", "--count"
// or "--count=10"), and whether that option takes the next argument as its value.
struct ArgumentMeaning
{
    bool option = false;
    bool takesNext = false;
};
ArgumentMeaning meaningOf(const QString &argument);
