// --check: for each text and each target, whether it fits.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

int checkTexts(const ParsedOptions &options)
{
    const TargetList list = loadTargetsSaying();
    std::vector<const Target *> targets;
    if (options.isSet(OptionId::Target)) {
        const QString name = options.value(OptionId::Target);
        const Target *target = findTarget(list, name);
        if (!target)
            return usageError(QStringLiteral("unknown target '%1' (see --list-targets)").arg(name));
        targets.push_back(target);
    } else {
        for (const Target &target : list.targets)
            targets.push_back(&target);
    }
    bool allFit = true;
    Utf8Output out(stdout);
    for (const QString &text : textsFrom(options.positional())) {
        for (const Target *target : targets) {
            const QString problem = target->firstProblem(text);
            allFit = allFit && problem.isEmpty();
            out.append(text + u'\t' + target->name + u'\t' + (problem.isEmpty() ? QStringLiteral("fits") : problem));
            out.endLine();
        }
    }
    const int written = finishOutput(out, QStringLiteral("the output"));
    return written != ExitDone ? written : allFit ? ExitDone : ExitFileFailure;
}
