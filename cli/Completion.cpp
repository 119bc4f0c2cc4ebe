#include "Completion.h"

#include "Options.h"

namespace {
// The options a shell may offer, "--" aside: the parser reads that one itself.
std::vector<const CommandLineOption *> namedOptions()
{
    std::vector<const CommandLineOption *> options;
    for (const CommandLineOption &option : commandLineOptions()) {
        if (!option.names.isEmpty())
            options.push_back(&option);
    }
    return options;
}

QStringList spellings(const CommandLineOption &option)
{
    QStringList spelled;
    for (const QString &name : option.names)
        spelled.append(optionSpelling(name));
    return spelled;
}

// The option's help as one short line: up to its first semicolon, without a full stop.
QString description(const CommandLineOption &option)
{
    QString text = option.help.join(u' ');
    const qsizetype semicolon = text.indexOf(QLatin1String("; "));
    if (semicolon >= 0)
        text.truncate(semicolon);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The option whose output names the values, written the long way ("--list-styles").
QString listerSpelling(const CommandLineOption &option)
{
    return optionSpelling(commandLineOption(*option.values.listedBy).names.last());
}

// A shell function's name for the command: letters, digits and underscores.
QString identifier(const QString &command)
{
    QString id;
    for (const QChar c : command)
        id += c.isLetterOrNumber() ? c : u'_';
    return id;
}

// Text inside single quotes, for shells where '\'' ends, quotes and reopens.
QString singleQuoted(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("'\\''")) + u'\'';
}

QString filled(QString script, const QString &command)
{
    return script.replace(QLatin1String("@CMD@"), command).replace(QLatin1String("@ID@"), identifier(command));
}
} // namespace

QString bashCompletion(const QString &command)
{
    QStringList offered, quiet;
    QString cases;
    for (const CommandLineOption *option : namedOptions()) {
        const QStringList spelled = spellings(*option);
        offered += spelled;
        if (option->valueName.isEmpty())
            continue;
        if (option->values.listedBy) {
            cases += QStringLiteral("        %1)\n            _@ID@_names \"$1\" %2%3\n            return\n            ;;\n")
                         .arg(spelled.join(QLatin1String(" | ")), listerSpelling(*option),
                              option->values.commaSeparated ? QStringLiteral(" ,") : QString());
        } else if (option->values.file) {
            cases += QStringLiteral("        %1)\n            _filedir\n            return\n            ;;\n")
                         .arg(spelled.join(QLatin1String(" | ")));
        } else {
            quiet += spelled;
        }
    }
    if (!quiet.isEmpty())
        cases += QStringLiteral("        %1)\n            return\n            ;;\n").arg(quiet.join(QLatin1String(" | ")));

    QString script = QStringLiteral(R"SH(# bash completion for @CMD@, made from its table of options when it was built

# The names "@CMD@ $2" prints, each up to a tab, that start with the word being
# completed; readline quotes them as it quotes file names, spaces and all. With a
# separator $3, the word is a list: the last name in it is completed, those before
# it are kept as typed.
_@ID@_names()
{
    local word name lines before=
    case $cur in
        \'* | \"*) word=${cur:1} ;;
        *) word=$(dequote "$cur") ;;
    esac
    if [[ $3 && $word == *"$3"* ]]; then
        before=${word%"$3"*}$3
        word=${word##*"$3"}
    fi
    mapfile -t lines < <("$1" "$2" 2>/dev/null)
    for name in "${lines[@]}"; do
        name=${name%%$'\t'*}
        [[ $name == "$word"* ]] && COMPREPLY+=("$before$name")
    done
    compopt -o filenames
}

_@ID@()
{
    local cur prev words cword split i
    _init_completion -s || return

    # After "--" come nicks only.
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && return
    done

    case $prev in
@CASES@    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '@OPTIONS@' -- "$cur"))
    fi
} &&
    complete -F _@ID@ @CMD@
)SH");
    script.replace(QLatin1String("@CASES@"), cases).replace(QLatin1String("@OPTIONS@"), offered.join(u' '));
    return filled(script, command);
}

QString zshCompletion(const QString &command)
{
    QString argumentLines;
    for (const CommandLineOption *option : namedOptions()) {
        const QStringList spelled = spellings(*option);
        QString explanation = description(*option);
        explanation.replace(u'\\', QLatin1String("\\\\")).replace(u'[', QLatin1String("\\[")).replace(u']', QLatin1String("\\]"));
        QString value;
        if (!option->valueName.isEmpty()) {
            QString action = QStringLiteral(" ");
            if (option->values.listedBy)
                action = QStringLiteral("{%1_@ID@_names %2 %3}")
                             .arg(option->values.commaSeparated ? QStringLiteral("_sequence ") : QString(),
                                  listerSpelling(*option), option->names.last());
            else if (option->values.file)
                action = QStringLiteral("_files");
            value = u':' + option->valueName + u':' + action;
        }
        // A long option takes its value after "=" or as the next word.
        QStringList forms;
        for (const QString &spelling : spelled)
            forms.append(spelling + (!option->valueName.isEmpty() && spelling.startsWith(QLatin1String("--")) ? QStringLiteral("=") : QString()));
        const QString exclusion = singleQuoted(u'(' + spelled.join(u' ') + u')');
        const QString names = forms.size() == 1 ? forms.first() : u'{' + forms.join(u',') + u'}';
        argumentLines += QStringLiteral("  %1%2%3 \\\n").arg(exclusion, names, singleQuoted(u'[' + explanation + u']' + value));
    }

    QString script = QStringLiteral(R"SH(#compdef @CMD@
# zsh completion for @CMD@, made from its table of options when it was built

# The names "@CMD@ $1" prints, each up to a tab, offered under the tag $2; the rest
# goes to compadd (from _sequence, for a comma-separated list of them).
_@ID@_names() {
  local lister=$1 tag=$2 expl
  local -a lines
  shift 2
  lines=(${(f)"$(_call_program $tag $words[1] $lister 2>/dev/null)"})
  _wanted $tag expl $tag compadd "$@" - "${(@)lines%%$'\t'*}"
}

# No rest-argument line for the nicks: its message would keep zsh from completing an
# option that is the only match.
_arguments -S \
@ARGUMENTS@)SH");
    argumentLines.chop(3); // the last line ends the command
    script.replace(QLatin1String("@ARGUMENTS@"), argumentLines + u'\n');
    return filled(script, command);
}

QString fishCompletion(const QString &command)
{
    QString lines;
    for (const CommandLineOption *option : namedOptions()) {
        QString line = QStringLiteral("complete -c @CMD@");
        for (const QString &name : option->names)
            line += (name.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + name;
        if (option->values.listedBy)
            line += QStringLiteral(" -x -a '(__@ID@_%1 %2)'")
                        .arg(option->values.commaSeparated ? QStringLiteral("list") : QStringLiteral("names"),
                             listerSpelling(*option));
        else if (option->values.file)
            line += QStringLiteral(" -r -F");
        else if (!option->valueName.isEmpty())
            line += QStringLiteral(" -x");
        QString explanation = description(*option);
        explanation.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        lines += line + QStringLiteral(" -d '") + explanation + QStringLiteral("'\n");
    }

    QString script = QStringLiteral(R"SH(# fish completion for @CMD@, made from its table of options when it was built

# The names the program prints with that option, each up to a tab.
function __@ID@_names
    set -l program (commandline -opc)[1]
    $program $argv 2>/dev/null | string split -f 1 \t
end

# The same names as the last of a comma-separated list, after those typed before it.
function __@ID@_list
    set -l before (commandline -ct | string unescape | string replace -r -- '^--[^=]*=' '' | string match -r -- '^.*,')
    or set before ''
    set -l names (__@ID@_names $argv)
    printf '%s\n' $before$names
end

# Nicks are free text: no file names for them.
complete -c @CMD@ -f
@LINES@)SH");
    script.replace(QLatin1String("@LINES@"), lines);
    return filled(script, command);
}
