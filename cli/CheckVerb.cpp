// --check: for each text and each target, whether it fits; with --shown-on, for each
// text and each system named, whether it shows whole.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Platform.h>

#include <array>

namespace {
// A target's or a system's columns of a line, made once: its name between tabs.
struct Column
{
    const Target *target;       // either a target
    const ViewerSystem *system; // or a system
    QByteArray name;
    // The target's reasons as they are written, each put into words once: a million
    // lines meet the same few again and again. A reason takes the place of the one
    // kept in its slot.
    struct Reason
    {
        TargetProblem problem;
        QByteArray words;
    };
    std::array<Reason, 1024> reasons{};
};

// Writes what the column says of the text: "fits", "shows", or why not; returns
// whether it passes.
bool writeVerdict(Column &column, const TargetText &text, Utf8Output &out)
{
    if (!column.target) {
        const std::vector<QString> unshown = unshownOn(text.text(), *column.system);
        if (unshown.empty()) {
            out.appendUtf8("shows");
            return true;
        }
        out.appendVisible(QStringLiteral("boxes: ") + describeUnshown(unshown));
        return false;
    }
    const TargetProblem problem = column.target->problemIn(text);
    if (!problem) {
        out.appendUtf8("fits");
        return true;
    }
    Column::Reason &kept = column.reasons[qHash(problem) % column.reasons.size()];
    if (kept.words.isEmpty() || !(kept.problem == problem))
        kept = {problem, visibleText(column.target->words(problem)).toUtf8()};
    out.appendUtf8(kept.words);
    return false;
}
} // namespace

int checkTexts(const ParsedOptions &options)
{
    std::optional<ShownOn> shownOn;
    if (options.isSet(OptionId::ShownOn)) {
        QString message;
        shownOn = shownOnFrom(options.value(OptionId::ShownOn), &message);
        if (!shownOn)
            return usageError(message);
    }
    std::vector<Column> columns;
    auto named = [](const QString &name) { return (u'\t' + visibleText(name) + u'\t').toUtf8(); };
    // The targets: all of them, --target's alone, or none when only systems are asked about.
    TargetList list;
    if (options.isSet(OptionId::Target) || !shownOn) {
        list = loadTargetsSaying();
        if (options.isSet(OptionId::Target)) {
            const QString name = options.value(OptionId::Target);
            const Target *target = findTarget(list, name);
            if (!target)
                return unknownTarget(list, name);
            columns.push_back({target, nullptr, named(target->name), {}});
        } else {
            for (const Target &target : list.targets)
                columns.push_back({&target, nullptr, named(target.name), {}});
        }
    }
    if (shownOn) {
        for (const ViewerSystem &system : shownOn->systems())
            columns.push_back({nullptr, &system, named(system.name), {}});
    }
    bool allPass = true;
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), [&](const QString &text) {
        const QByteArray shown = visibleText(text).toUtf8();
        // A byte that is not UTF-8 passes nothing: it is no character at all.
        const int notUtf8 = notUtf8ByteIn(text);
        const TargetText checked(text);
        for (Column &column : columns) {
            out.appendUtf8(shown);
            out.appendUtf8(column.name);
            if (notUtf8 >= 0) {
                out.appendVisible(notUtf8Text(notUtf8));
                allPass = false;
            } else if (!writeVerdict(column, checked, out)) {
                allPass = false;
            }
            out.endLine();
        }
        return !out.failed(); // no reader left: stop reading
    });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    if (finished != ExitDone)
        return finished;
    if (read != ExitDone)
        return read;
    return allPass ? ExitDone : ExitFileFailure;
}
