#include "Inputs.h"

#include "Messages.h"
#include "NameMatching.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"

#include <Platform.h>

#include <QFile>

#include <unistd.h>

bool textsFromStandardInput(const QStringList &given)
{
    return given.isEmpty() || given == QStringList{QStringLiteral("-")};
}

int forEachBatch(const QStringList &given, qsizetype maxLines, qsizetype maxBytes, Utf8Output &answers,
                 const std::function<bool(const LineBatch &batch)> &each)
{
    LineBatch batch;
    batch.lines.resize(size_t(maxLines));
    // Hands the batch on and empties it; a long line's room goes with it.
    auto handOn = [&] {
        const bool goOn = each(batch);
        for (qsizetype k = 0; k < batch.count; ++k) {
            if (batch.lines[size_t(k)].capacity() > maxBytes)
                batch.lines[size_t(k)] = QByteArray();
        }
        batch.count = 0;
        batch.bytes = 0;
        return goOn;
    };
    if (!textsFromStandardInput(given)) {
        for (const QString &text : given) {
            QByteArray &line = batch.lines[size_t(batch.count++)];
            line = encodeArgument(text);
            batch.bytes += line.size() + 1;
            if ((batch.count == maxLines || batch.bytes >= maxBytes) && !handOn())
                return ExitDone;
        }
        if (batch.count > 0)
            handOn();
        return ExitDone;
    }
    LineReader lines(STDIN_FILENO);
    for (;;) {
        // The first line of a batch may wait for the input; the others are there already.
        while (batch.count < maxLines && batch.bytes < maxBytes && (batch.count == 0 || lines.hasLine())) {
            QByteArray &line = batch.lines[size_t(batch.count)];
            if (!lines.next(line))
                break;
            batch.bytes += line.size() + 1;
            ++batch.count;
        }
        if (batch.count == 0)
            break;
        if (!handOn())
            return ExitDone;
        if (!lines.hasLine())
            answers.flush(); // the next line may be long in coming
    }
    if (!lines.error().isEmpty()) {
        printError(QStringLiteral("cannot read standard input: %1").arg(lines.error()));
        return ExitFileFailure;
    }
    return ExitDone;
}

int forEachText(const QStringList &given, Utf8Output &answers, const std::function<bool(const QString &text)> &each)
{
    return forEachBatch(given, 1, 1, answers,
                        [&](const LineBatch &batch) { return each(decodeArgument(batch.lines.front())); });
}

TargetList loadTargetsSaying()
{
    TargetList list = loadTargets();
    for (const QString &error : list.errors)
        printError(QStringLiteral("target file refused: ") + error);
    return list;
}

ViewerList loadViewersSaying()
{
    ViewerList list = loadViewers();
    for (const QString &error : list.errors)
        printError(QStringLiteral("viewer file refused: ") + error);
    return list;
}

std::optional<ShownOn> shownOnFrom(const QString &names, QString *message)
{
    const ViewerList list = loadViewersSaying();
    QString unknown;
    std::optional<std::vector<ViewerSystem>> systems = viewersNamed(list, names, &unknown);
    if (systems)
        return ShownOn(std::move(*systems));
    if (unknown.isEmpty()) {
        *message = QStringLiteral("--shown-on names no viewer system (see --list-viewers)");
    } else {
        QStringList known;
        for (const ViewerSystem &system : list.systems)
            known.append(system.name);
        *message = QStringLiteral("unknown viewer system '%1'; the nearest is '%2' (see --list-viewers)")
                       .arg(unknown, nearestName(unknown, known));
    }
    return std::nullopt;
}

QStringList styleNames()
{
    return QStringList{classicStyleName()} + shippedStyleNames();
}

int unknownTarget(const TargetList &list, const QString &name)
{
    QStringList names;
    for (const Target &target : list.targets)
        names.append(target.name);
    if (names.isEmpty())
        return usageError(QStringLiteral("unknown target '%1': there are no targets").arg(name));
    return usageError(QStringLiteral("unknown target '%1'; the nearest is '%2' (see --list-targets)")
                          .arg(name, nearestName(name, names)));
}

qsizetype controlCharacterIn(const QString &text)
{
    for (qsizetype p = 0; p < text.size(); ++p) {
        const char16_t c = text.at(p).unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return p;
    }
    return -1;
}

namespace {
// The first line of the table whose look-alikes could put a control character in a
// variant, with the character.
QString controlCharacterInTable(const LetterTable &table)
{
    constexpr int Slots = LetterTable::SlotCount;
    for (int line = 1; line <= 2 * Slots + LetterTable::DigitCount; ++line) {
        if (line > Slots && line <= 2 * Slots && !table.casesApart())
            continue; // the small letters read the capitals' lines
        const QStringList &pieces = line <= 2 * Slots ? table.pieces((line - 1) % Slots, line > Slots)
                                                      : table.digitPieces(line - 1 - 2 * Slots);
        for (qsizetype k = 0; k < drawableLookAlikes(pieces); ++k) {
            const qsizetype at = controlCharacterIn(pieces[k]);
            if (at >= 0)
                return QStringLiteral("line %1 holds a control character (%2) in a look-alike")
                    .arg(line)
                    .arg(describeCharacter(pieces[k].at(at).unicode()));
        }
    }
    return QString();
}
} // namespace

std::optional<LetterSource> letterSourceFrom(const ParsedOptions &options, int *status)
{
    if (options.isSet(OptionId::Style) && options.isSet(OptionId::Letters)) {
        *status = usageError(QStringLiteral("--letters and --style cannot go together"));
        return std::nullopt;
    }
    LetterSource source;
    if (options.isSet(OptionId::Letters)) {
        const QString file = options.value(OptionId::Letters);
        source.shownName = file;
        source.chosen = true;
        source.fromStandardInput = file == QLatin1String("-");
        source.path = encodeArgument(file);
        return source;
    }
    const QString given = options.isSet(OptionId::Style) ? options.value(OptionId::Style) : classicStyleName();
    const QStringList known = styleNames();
    const QString name = nameMatching(given, known);
    if (name.isEmpty()) {
        *status = usageError(QStringLiteral("unknown style '%1'; the nearest is '%2' (see --list-styles)")
                                 .arg(given, nearestName(given, known)));
        return std::nullopt;
    }
    const QString path = styleLetterFilePath(name);
    source.shownName = path;
    source.path = QFile::encodeName(path);
    return source;
}

bool loadLetterSource(LetterTable &table, const LetterSource &source)
{
    QString detail;
    const LetterFileProblem problem =
        source.fromStandardInput
            ? loadChosenLetterFile(table, STDIN_FILENO, &detail)
            : loadChosenLetterFile(table, source.path, &detail, source.chosen ? MaxChosenLetterFileSize : -1);
    // Unlike the window, which would show them, no output line may hold one.
    const QString failure = problem == LetterFileProblem::None ? controlCharacterInTable(table)
                                                               : letterFileProblemText(problem, detail);
    if (failure.isEmpty())
        return true;
    if (source.fromStandardInput)
        printError(QStringLiteral("cannot use the letter file from standard input: %1").arg(failure));
    else
        printError(QStringLiteral("cannot use the letter file '%1': %2").arg(source.shownName, failure));
    return false;
}
