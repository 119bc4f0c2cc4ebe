// --plain: each text read back as plain text.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

int readPlain(const ParsedOptions &options)
{
    const PlainReader reader = programPlainReader();
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), [&](const QString &text) {
        out.appendVisible(reader.read(text));
        out.endLine();
        return !out.failed();
    });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    return finished != ExitDone ? finished : read;
}
