#include "CommandLine.h"

#include "GuiArguments.h"
#include "Utf8Output.h"

#include <Engine.h>
#include <Platform.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
constexpr int MaxCount = 1000000;
constexpr int DefaultCount = 10;
constexpr int MaxWidth = 10;
constexpr int DefaultWidth = 5;

const char HelpText[] =
    "Usage: Zorbel2 [options] NICK\n"
    "Makes variants of NICK, one a line, without opening the window.\n"
    "\n"
    "  -n, --count N      how many variants (1 to 1000000; default 10)\n"
    "  -w, --weird N      decoration characters on each side, 0 to 10, as the slider sets them:\n"
    "                     0 gives each variant a random length from 1 to 10 (default 5)\n"
    "  -l, --left TEXT    a decoration of your own for the left side; with -r for the right side.\n"
    "  -r, --right TEXT   Either one alone is completed with the mirror image of the other,\n"
    "                     as the window's pair button does\n"
    "  -s, --style NAME   a shipped style (see --list-styles), or Classic (the default: Letters.dat)\n"
    "      --letters FILE a letter file of your own\n"
    "      --list-styles  print the shipped styles' names, one a line\n"
    "  -t, --target NAME  make only variants that fit a place's rules (see --list-targets);\n"
    "                     when none can, say why and end with status 1\n"
    "      --list-targets print the targets: name, kind, length rule and source, tab-separated\n"
    "      --check [TEXT...|-]\n"
    "                     for each text (each line of standard input for - or none) and each\n"
    "                     target (or only --target's): the text, the target, and \"fits\" or\n"
    "                     the first reason it does not, tab-separated; status 0 when all fit\n"
    "      --plain [TEXT...|-]\n"
    "                     read each text (or line) back as plain text: look-alikes become\n"
    "                     their letters, the mirrored decorations at both ends go\n"
    "  -h, --help         show this help\n"
    "  -v, --version      show the version\n"
    "\n"
    "Targets are read from targets/ beside the program and from ~/.local/share/Zorbel2/targets.\n"
    "Without arguments Zorbel2 opens its window. Exit status: 0 done, 1 a letter file\n"
    "could not be used, a nick cannot fit the target or (--check) a text does not fit,\n"
    "2 a usage error.\n";

void printError(const QString &message)
{
    const QByteArray text = (AppIdentity::title() + QStringLiteral(": ") + message + u'\n').toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

int usageError(const QString &message)
{
    printError(message);
    std::fputs("Try 'Zorbel2 --help'\n", stderr);
    return ExitUsage;
}

void printLines(const QStringList &lines)
{
    Utf8Output out(stdout);
    for (const QString &line : lines) {
        out.append(line);
        out.endLine();
    }
    out.flush();
}

// A whole number from min to max, written in plain digits.
std::optional<int> numberIn(const QString &text, int min, int max)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

QString optionName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Why the letter file at path cannot be used, or an empty text when the table is usable.
QString loadFailure(LetterTable &table, const QString &path)
{
    QString detail;
    switch (loadChosenLetterFile(table, path, &detail)) {
    case LetterFileProblem::None: return QString();
    case LetterFileProblem::Missing: return QStringLiteral("no such file");
    case LetterFileProblem::Folder: return QStringLiteral("it is a folder");
    case LetterFileProblem::Unreadable: return QStringLiteral("permission denied");
    case LetterFileProblem::Empty: return QStringLiteral("the file is empty");
    case LetterFileProblem::ReadFailed: return detail;
    // Unlike the window, which would quietly leave every letter as it is.
    case LetterFileProblem::NoLookAlikes: return QStringLiteral("it fills no letter slot");
    }
    return QString();
}

struct Request
{
    QString nick;
    int count = DefaultCount;
    int width = DefaultWidth;
    std::optional<DecorationPair> ownPair;
    QString letterFile;
    const Target *target = nullptr;
};

// Target files that were refused, each said on standard error; the others serve.
TargetList loadTargetsSaying()
{
    TargetList list = loadTargets();
    for (const QString &error : list.errors)
        printError(QStringLiteral("target file refused: ") + error);
    return list;
}

// The texts given, or the lines of standard input for "-" or none.
QStringList textsFrom(const QStringList &given)
{
    if (!given.isEmpty() && given != QStringList{QStringLiteral("-")})
        return given;
    QStringList lines;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return lines;
    // Read whole: a pipe may not know it is at its end until a read comes back empty.
    const QByteArray bytes = in.readAll();
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    QStringDecoder utf8(QStringDecoder::Utf8);
    for (QByteArray &line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(utf8(line));
    }
    return lines;
}

int writeOut(Utf8Output &out)
{
    if (!out.flush()) {
        printError(QStringLiteral("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return ExitFileFailure;
    }
    return ExitDone;
}

int listTargets()
{
    const TargetList list = loadTargetsSaying();
    Utf8Output out(stdout);
    for (const Target &target : list.targets) {
        out.append(target.name + u'\t' + target.kind + u'\t' + target.lengthRule() + u'\t' + target.source);
        out.endLine();
    }
    return writeOut(out);
}

int check(const QStringList &texts, const QString &only)
{
    const TargetList list = loadTargetsSaying();
    std::vector<const Target *> targets;
    if (!only.isNull()) {
        const Target *target = findTarget(list, only);
        if (!target)
            return usageError(QStringLiteral("unknown target '%1' (see --list-targets)").arg(only));
        targets.push_back(target);
    } else {
        for (const Target &target : list.targets)
            targets.push_back(&target);
    }
    bool allFit = true;
    Utf8Output out(stdout);
    for (const QString &text : textsFrom(texts)) {
        for (const Target *target : targets) {
            const QString problem = target->firstProblem(text);
            allFit = allFit && problem.isEmpty();
            out.append(text + u'\t' + target->name + u'\t' + (problem.isEmpty() ? QStringLiteral("fits") : problem));
            out.endLine();
        }
    }
    const int written = writeOut(out);
    return written != ExitDone ? written : allFit ? ExitDone : ExitFileFailure;
}

int plain(const QStringList &texts)
{
    const PlainReader reader = programPlainReader();
    Utf8Output out(stdout);
    for (const QString &text : textsFrom(texts)) {
        out.append(reader.read(text));
        out.endLine();
    }
    return writeOut(out);
}

int generate(const Request &request)
{
    LetterTable table;
    const QString failure = loadFailure(table, request.letterFile);
    if (!failure.isEmpty()) {
        printError(QStringLiteral("cannot use the letter file '%1': %2").arg(request.letterFile, failure));
        return ExitFileFailure;
    }

    RandomSource &random = programRandom();
    Utf8Output out(stdout);
    if (request.target) {
        const TargetedGenerator generator(*request.target, table);
        const DecorationPair *own = request.ownPair ? &*request.ownPair : nullptr;
        const QString problem = generator.problem(request.nick, own, random);
        if (!problem.isEmpty()) {
            printError(QStringLiteral("'%1' cannot fit %2: %3").arg(request.nick, request.target->name, problem));
            return ExitFileFailure;
        }
        for (int i = 0; i < request.count; ++i) {
            out.append(generator.variant(request.nick, request.width, own, random));
            out.endLine();
        }
        return writeOut(out);
    }
    for (int i = 0; i < request.count; ++i) {
        // The nick's letters draw first, then the decoration, as in the window.
        const QString modified = ModifyNick(request.nick, table, random);
        if (request.ownPair) {
            out.append(request.ownPair->left);
            out.append(modified);
            out.append(request.ownPair->right);
        } else {
            const QString left = request.width > 0 ? RandomWeirdChars(0, qint16(request.width), random)
                                                   : RandomWeirdChars(1, 0, random);
            out.append(left);
            out.append(modified);
            out.append(MirrorWeird(left));
        }
        out.endLine();
    }
    if (!out.flush()) {
        printError(QStringLiteral("cannot write the variants: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return ExitFileFailure;
    }
    return ExitDone;
}

int run(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption count({QStringLiteral("n"), QStringLiteral("count")}, QString(), QStringLiteral("N"));
    const QCommandLineOption weird({QStringLiteral("w"), QStringLiteral("weird")}, QString(), QStringLiteral("N"));
    const QCommandLineOption left({QStringLiteral("l"), QStringLiteral("left")}, QString(), QStringLiteral("TEXT"));
    const QCommandLineOption right({QStringLiteral("r"), QStringLiteral("right")}, QString(), QStringLiteral("TEXT"));
    const QCommandLineOption style({QStringLiteral("s"), QStringLiteral("style")}, QString(), QStringLiteral("NAME"));
    const QCommandLineOption letters(QStringLiteral("letters"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption listStyles(QStringLiteral("list-styles"));
    const QCommandLineOption target({QStringLiteral("t"), QStringLiteral("target")}, QString(), QStringLiteral("NAME"));
    const QCommandLineOption listTargetsOption(QStringLiteral("list-targets"));
    const QCommandLineOption checkOption(QStringLiteral("check"));
    const QCommandLineOption plainOption(QStringLiteral("plain"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({count, weird, left, right, style, letters, listStyles, target, listTargetsOption, checkOption,
                       plainOption, help, version});

    const QString guiOption = guiOptionAmong(arguments);
    if (!guiOption.isEmpty())
        return usageError(QStringLiteral("'%1' is for the window; it cannot go with a nick or other options").arg(guiOption));

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usageError(QStringLiteral("unknown option '%1'").arg(optionName(unknown.first())));
        QString message = parser.errorText();
        if (message.endsWith(u'.'))
            message.chop(1);
        if (!message.isEmpty())
            message[0] = message[0].toLower();
        return usageError(message);
    }
    if (parser.isSet(help)) {
        std::fputs(HelpText, stdout);
        return ExitDone;
    }
    if (parser.isSet(version)) {
        printLines({AppIdentity::title() + u' ' + AppIdentity::versionNumbers()});
        return ExitDone;
    }
    if (parser.isSet(listStyles)) {
        printLines(shippedStyleNames());
        return ExitDone;
    }
    if (parser.isSet(listTargetsOption))
        return listTargets();
    if (parser.isSet(checkOption) && parser.isSet(plainOption))
        return usageError(QStringLiteral("--check and --plain cannot go together"));
    if (parser.isSet(checkOption))
        return check(parser.positionalArguments(), parser.isSet(target) ? parser.value(target) : QString());
    if (parser.isSet(plainOption))
        return plain(parser.positionalArguments());

    Request request;
    const QStringList nicks = parser.positionalArguments();
    if (nicks.isEmpty())
        return usageError(QStringLiteral("missing nick"));
    if (nicks.size() > 1)
        return usageError(QStringLiteral("one nick only, not %1 (put a nick with spaces in quotes)").arg(nicks.size()));
    request.nick = nicks.first();

    if (parser.isSet(count)) {
        const std::optional<int> n = numberIn(parser.value(count), 1, MaxCount);
        if (!n)
            return usageError(QStringLiteral("the count must be a whole number from 1 to %1, not '%2'")
                                  .arg(MaxCount)
                                  .arg(parser.value(count)));
        request.count = *n;
    }
    if (parser.isSet(weird)) {
        const std::optional<int> n = numberIn(parser.value(weird), 0, MaxWidth);
        if (!n)
            return usageError(QStringLiteral("the width must be a whole number from 0 to %1, not '%2'")
                                  .arg(MaxWidth)
                                  .arg(parser.value(weird)));
        request.width = *n;
    }
    if (parser.isSet(left) || parser.isSet(right)) {
        if (parser.isSet(weird))
            return usageError(QStringLiteral("-w makes random decorations; it cannot go with -l or -r"));
        const DecorationPair given{parser.value(left), parser.value(right)};
        // One side alone is completed as the pair button does; an empty side alone
        // mirrors to nothing rather than to a random pair.
        if (parser.isSet(left) && parser.isSet(right))
            request.ownPair = given;
        else if (given.left.isEmpty() && given.right.isEmpty())
            request.ownPair = DecorationPair();
        else
            request.ownPair = completeDecorationPair(given);
    }

    if (parser.isSet(style) && parser.isSet(letters))
        return usageError(QStringLiteral("--letters and --style cannot go together"));
    if (parser.isSet(letters)) {
        request.letterFile = parser.value(letters);
    } else {
        const QString name = parser.isSet(style) ? parser.value(style) : classicStyleName();
        request.letterFile = styleLetterFilePath(name);
        if (request.letterFile.isEmpty())
            return usageError(QStringLiteral("unknown style '%1' (see --list-styles)").arg(name));
    }
    TargetList targets;
    if (parser.isSet(target)) {
        targets = loadTargetsSaying();
        request.target = findTarget(targets, parser.value(target));
        if (!request.target)
            return usageError(QStringLiteral("unknown target '%1' (see --list-targets)").arg(parser.value(target)));
    }
    return generate(request);
}
} // namespace

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(AppIdentity::title());
    QCoreApplication::setApplicationVersion(AppIdentity::versionNumbers());
    return run(QCoreApplication::arguments());
}
