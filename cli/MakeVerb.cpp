// Making variants: of one nick, or of every nick on standard input.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Engine.h>
#include <Platform.h>

#include <limits>
#include <optional>

#include <unistd.h>

namespace {
constexpr int MaxCount = 1000000;
constexpr int DefaultCount = 10;
constexpr int MaxWidth = 10;
constexpr int DefaultWidth = 5;

// A whole number from min to max, written in ASCII digits only; leading zeros do not
// count against it.
std::optional<quint64> numberIn(const QString &text, quint64 min, quint64 max)
{
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = c.unicode() - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt; // past max, and maybe past what 64 bits hold
        value = value * 10 + digit;
    }
    if (value < min)
        return std::nullopt;
    return value;
}

// A refusal of text given on the command line that has no place in a variant: a
// character that would break an output line, or bytes that are no text at all.
std::optional<QString> textProblem(const QString &text, const QString &what)
{
    const qsizetype at = controlCharacterIn(text);
    if (at >= 0)
        return QStringLiteral("%1 holds a control character (%2), which has no place in a variant")
            .arg(what, describeCharacter(text.at(at).unicode()));
    const int notUtf8 = notUtf8ByteIn(text);
    if (notUtf8 >= 0)
        return QStringLiteral("%1 cannot be used: %2").arg(what, notUtf8Text(notUtf8));
    return std::nullopt;
}

struct Request
{
    QString nick;
    bool nicksFromStandardInput = false;
    int count = DefaultCount;
    DecorationRule decoration = DecorationRule::ofWidth(DefaultWidth);
    LetterSource letters;
    std::optional<quint64> seed;
    std::optional<Target> target;
    std::optional<ShownOn> shownOn; // the viewer systems variants must show whole on
    bool heardAsNick = false;
};

// The variants of one nick; or, when the nick cannot fit the target, show whole or be
// heard as the nick, the message that says why.
QString writeVariants(Utf8Output &out, const QString &nick, const Request &request, const LetterTable &table,
                      const VariantMaker &maker, RandomSource &random)
{
    // The voice's filter serves one nick, and so does the maker it is given to.
    std::optional<HeardAsNick> heard;
    std::optional<VariantMaker> heardMaker;
    if (request.heardAsNick) {
        heard.emplace(Voice::program(), nick, table, request.decoration.pair());
        if (!heard->nickProblem().isEmpty())
            return QStringLiteral("no variant of '%1' can be heard as the nick: %2").arg(nick, heard->nickProblem());
        std::vector<const VariantFilter *> filters{&*heard};
        if (request.shownOn)
            filters.insert(filters.begin(), &*request.shownOn);
        heardMaker.emplace(table, request.target ? &*request.target : nullptr, filters);
    }
    const VariantMaker &drawing = heardMaker ? *heardMaker : maker;
    const QString problem = drawing.problem(nick, request.decoration, random);
    if (!problem.isEmpty()) {
        // With systems or the voice as well, the reason may be theirs: the nick may fit.
        if (request.target && (request.shownOn || request.heardAsNick))
            return QStringLiteral("no variant of '%1' can be made for %2: %3").arg(nick, request.target->name, problem);
        if (request.target)
            return QStringLiteral("'%1' cannot fit %2: %3").arg(nick, request.target->name, problem);
        if (request.shownOn && request.heardAsNick)
            return QStringLiteral("no variant of '%1' can show whole and be heard as the nick: %2").arg(nick, problem);
        if (request.shownOn)
            return QStringLiteral("'%1' cannot show whole: %2").arg(nick, problem);
        return QStringLiteral("no variant of '%1' can be heard as the nick: %2").arg(nick, problem);
    }
    for (int i = 0; i < request.count; ++i) {
        out.append(drawing.next(nick, request.decoration, random));
        out.endLine();
    }
    return QString();
}

int generate(const Request &request)
{
    LetterTable table;
    if (!loadLetterSource(table, request.letters))
        return ExitFileFailure;

    // A seed stands in for the clock, so the same run gives the same variants anywhere.
    const quint64 seed = request.seed.value_or(0);
    ClockRandom seeded([seed] { return seed; });
    RandomSource &random = request.seed ? static_cast<RandomSource &>(seeded) : programRandom();
    std::vector<const VariantFilter *> filters;
    if (request.shownOn)
        filters.push_back(&*request.shownOn);
    const VariantMaker maker(table, request.target ? &*request.target : nullptr, filters);
    if (request.heardAsNick) {
        // Said once, not for every nick on standard input.
        const QString unavailable = Voice::program().problem();
        if (!unavailable.isEmpty()) {
            printError(QStringLiteral("no variant can be heard as the nick: a screen reader's voice is not available: ")
                       + unavailable);
            return ExitFileFailure;
        }
    }
    Utf8Output out(stdout);
    if (!request.nicksFromStandardInput) {
        const QString problem = writeVariants(out, request.nick, request, table, maker, random);
        if (!problem.isEmpty()) {
            printError(problem);
            return ExitFileFailure;
        }
        return finishOutput(out, QStringLiteral("the variants"));
    }

    LineReader lines(STDIN_FILENO);
    QByteArray line;
    bool allFit = true;
    for (qint64 number = 1; lines.next(line); ++number) {
        if (line.isEmpty())
            continue; // as the window makes nothing of an empty nick
        const QString nick = decodeArgument(line);
        if (const auto problem = textProblem(nick, QStringLiteral("the nick on line %1 of standard input").arg(number))) {
            out.flush();
            return usageError(*problem);
        }
        // A nick that cannot fit (or be heard) is said and skipped, as a tool goes on
        // past a bad file.
        const QString problem = writeVariants(out, nick, request, table, maker, random);
        if (!problem.isEmpty()) {
            allFit = false;
            out.flush();
            printError(problem);
        }
        // Each nick's variants go out as soon as they are made, for a nick typed by hand.
        if (!out.flush())
            return writeFailure(QStringLiteral("the variants"));
    }
    if (!lines.error().isEmpty()) {
        printError(QStringLiteral("cannot read the nicks from standard input: %1").arg(lines.error()));
        return ExitFileFailure;
    }
    if (!out.flush())
        return writeFailure(QStringLiteral("the variants"));
    return allFit ? ExitDone : ExitFileFailure;
}

// The request the options make, or the exit status of a usage error already said.
std::optional<Request> requestFrom(const ParsedOptions &options, int *status)
{
    auto refuse = [status](const QString &message) {
        *status = usageError(message);
        return std::nullopt;
    };
    Request request;
    const QStringList nicks = options.positional();
    if (nicks.isEmpty())
        return refuse(QStringLiteral("missing nick"));
    if (nicks.size() > 1)
        return refuse(QStringLiteral("one nick only, not %1 (put a nick with spaces in quotes)").arg(nicks.size()));
    request.nick = nicks.first();
    request.nicksFromStandardInput = request.nick == QLatin1String("-");
    if (request.nick.isEmpty())
        return refuse(QStringLiteral("the nick is empty"));
    if (const auto problem = textProblem(request.nick, QStringLiteral("the nick")))
        return refuse(*problem);

    // A number option's value; nothing when it is refused, which is said.
    auto number = [&](OptionId id, const char *what, quint64 min, quint64 max) -> std::optional<quint64> {
        const QString given = options.value(id);
        const std::optional<quint64> n = numberIn(given, min, max);
        if (!n) {
            refuse(QStringLiteral("the %1 must be a whole number from %2 to %3, not '%4'")
                       .arg(QLatin1String(what))
                       .arg(min)
                       .arg(max)
                       .arg(given));
        }
        return n;
    };
    if (options.isSet(OptionId::Count)) {
        const auto n = number(OptionId::Count, "count", 1, MaxCount);
        if (!n)
            return std::nullopt;
        request.count = int(*n);
    }
    if (options.isSet(OptionId::Weird)) {
        const auto n = number(OptionId::Weird, "width", 0, MaxWidth);
        if (!n)
            return std::nullopt;
        // 0, as the slider at 0: a random width for each variant.
        request.decoration = *n > 0 ? DecorationRule::ofWidth(int(*n)) : DecorationRule::ofRandomWidth();
    }
    if (options.isSet(OptionId::Seed)) {
        request.seed = number(OptionId::Seed, "seed", 0, std::numeric_limits<quint64>::max());
        if (!request.seed)
            return std::nullopt;
    }
    const bool left = options.isSet(OptionId::Left);
    const bool right = options.isSet(OptionId::Right);
    if (left || right) {
        if (options.isSet(OptionId::Weird))
            return refuse(QStringLiteral("-w makes random decorations; it cannot go with -l or -r"));
        const DecorationPair given{options.value(OptionId::Left), options.value(OptionId::Right)};
        if (const auto problem = textProblem(given.left, QStringLiteral("the text of -l")))
            return refuse(*problem);
        if (const auto problem = textProblem(given.right, QStringLiteral("the text of -r")))
            return refuse(*problem);
        // One side alone is completed as the pair button does; an empty side alone
        // mirrors to nothing rather than to a random pair.
        if (left && right)
            request.decoration = DecorationRule::ofPair(given);
        else if (given.left.isEmpty() && given.right.isEmpty())
            request.decoration = DecorationRule::ofPair(DecorationPair());
        else
            request.decoration = DecorationRule::ofPair(completeDecorationPair(given));
    }

    const std::optional<LetterSource> letters = letterSourceFrom(options, status);
    if (!letters)
        return std::nullopt;
    request.letters = *letters;
    if (request.letters.fromStandardInput && request.nicksFromStandardInput)
        return refuse(QStringLiteral("standard input cannot hold both the letter file and the nicks"));
    request.heardAsNick = options.isSet(OptionId::HeardAsNick);
    if (options.isSet(OptionId::Target)) {
        const TargetList targets = loadTargetsSaying();
        const Target *target = findTarget(targets, options.value(OptionId::Target));
        if (!target) {
            *status = unknownTarget(targets, options.value(OptionId::Target));
            return std::nullopt;
        }
        request.target = *target;
    }
    if (options.isSet(OptionId::ShownOn)) {
        QString message;
        request.shownOn = shownOnFrom(options.value(OptionId::ShownOn), &message);
        if (!request.shownOn)
            return refuse(message);
    }
    return request;
}
} // namespace

int makeVariants(const ParsedOptions &options)
{
    int status = ExitDone;
    const std::optional<Request> request = requestFrom(options, &status);
    return request ? generate(*request) : status;
}
