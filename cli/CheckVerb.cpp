// --check: for each text and each target, whether it fits.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Platform.h>

namespace {
// A target's columns of a line, made once: its name between tabs.
struct Column
{
    const Target *target;
    QByteArray name;
};
} // namespace

int checkTexts(const ParsedOptions &options)
{
    const TargetList list = loadTargetsSaying();
    std::vector<Column> columns;
    auto add = [&columns](const Target &target) {
        columns.push_back({&target, (u'\t' + visibleText(target.name) + u'\t').toUtf8()});
    };
    if (options.isSet(OptionId::Target)) {
        const QString name = options.value(OptionId::Target);
        const Target *target = findTarget(list, name);
        if (!target)
            return unknownTarget(list, name);
        add(*target);
    } else {
        for (const Target &target : list.targets)
            add(target);
    }
    bool allFit = true;
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), [&](const QString &text) {
        const QByteArray shown = visibleText(text).toUtf8();
        // A byte that is not UTF-8 fits nowhere: it is no character at all.
        const int notUtf8 = notUtf8ByteIn(text);
        for (const Column &column : columns) {
            const QString problem = notUtf8 >= 0 ? notUtf8Text(notUtf8) : column.target->firstProblem(text);
            allFit = allFit && problem.isEmpty();
            out.appendUtf8(shown);
            out.appendUtf8(column.name);
            if (problem.isEmpty())
                out.appendUtf8("fits");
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
    return allFit ? ExitDone : ExitFileFailure;
}
