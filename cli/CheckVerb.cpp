// --check: for each text and each target, whether it fits; with --shown-on, for each
// text and each system named, whether it shows whole.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Platform.h>

namespace {
// A target's or a system's columns of a line, made once: its name between tabs.
struct Column
{
    const Target *target;       // either a target
    const ViewerSystem *system; // or a system
    QByteArray name;
};

// Why the text does not pass the column's check, in its words; empty when it does.
QString problemOf(const Column &column, const QString &text)
{
    if (column.target)
        return column.target->firstProblem(text);
    const std::vector<QString> unshown = unshownOn(text, *column.system);
    return unshown.empty() ? QString() : QStringLiteral("boxes: ") + describeUnshown(unshown);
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
            columns.push_back({target, nullptr, named(target->name)});
        } else {
            for (const Target &target : list.targets)
                columns.push_back({&target, nullptr, named(target.name)});
        }
    }
    if (shownOn) {
        for (const ViewerSystem &system : shownOn->systems())
            columns.push_back({nullptr, &system, named(system.name)});
    }
    bool allPass = true;
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), [&](const QString &text) {
        const QByteArray shown = visibleText(text).toUtf8();
        // A byte that is not UTF-8 passes nothing: it is no character at all.
        const int notUtf8 = notUtf8ByteIn(text);
        for (const Column &column : columns) {
            const QString problem = notUtf8 >= 0 ? notUtf8Text(notUtf8) : problemOf(column, text);
            allPass = allPass && problem.isEmpty();
            out.appendUtf8(shown);
            out.appendUtf8(column.name);
            if (problem.isEmpty())
                out.appendUtf8(column.target ? "fits" : "shows");
            else
                out.appendVisible(problem);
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
