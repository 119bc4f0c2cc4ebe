// --check: for each text and each target, whether it fits; with --shown-on, for each
// text and each system named, whether it shows whole.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

int checkTexts(const ParsedOptions &options)
{
    std::optional<ShownOn> shownOn;
    if (options.isSet(OptionId::ShownOn)) {
        QString message;
        shownOn = shownOnFrom(options.value(OptionId::ShownOn), &message);
        if (!shownOn)
            return usageError(message);
    }
    // The targets: all of them, --target's alone, or none when only systems are asked about.
    std::optional<TargetList> list;
    std::vector<const Target *> targets;
    if (options.isSet(OptionId::Target) || !shownOn) {
        list = loadTargetsSaying();
        if (options.isSet(OptionId::Target)) {
            const QString name = options.value(OptionId::Target);
            const Target *target = findTarget(*list, name);
            if (!target)
                return usageError(QStringLiteral("unknown target '%1' (see --list-targets)").arg(name));
            targets.push_back(target);
        } else {
            for (const Target &target : list->targets)
                targets.push_back(&target);
        }
    }
    bool allPass = true;
    Utf8Output out(stdout);
    for (const QString &text : textsFrom(options.positional())) {
        for (const Target *target : targets) {
            const QString problem = target->firstProblem(text);
            allPass = allPass && problem.isEmpty();
            out.append(text + u'\t' + target->name + u'\t' + (problem.isEmpty() ? QStringLiteral("fits") : problem));
            out.endLine();
        }
        if (!shownOn)
            continue;
        for (const ViewerSystem &system : shownOn->systems()) {
            const std::vector<QString> unshown = unshownOn(text, system);
            allPass = allPass && unshown.empty();
            out.append(text + u'\t' + system.name + u'\t'
                       + (unshown.empty() ? QStringLiteral("shows") : QStringLiteral("boxes: ") + describeUnshown(unshown)));
            out.endLine();
        }
    }
    const int written = finishOutput(out, QStringLiteral("the output"));
    return written != ExitDone ? written : allPass ? ExitDone : ExitFileFailure;
}
