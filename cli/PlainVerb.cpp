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
    for (const QString &text : textsFrom(options.positional())) {
        out.append(reader.read(text));
        out.endLine();
    }
    return finishOutput(out, QStringLiteral("the output"));
}
