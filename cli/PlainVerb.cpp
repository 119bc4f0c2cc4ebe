// --plain: each text read back as plain text, first with the table -s or --letters
// names, which made it.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <optional>

int readPlain(const ParsedOptions &options)
{
    std::optional<LetterTable> maker;
    if (options.isSet(OptionId::Style) || options.isSet(OptionId::Letters)) {
        int status = ExitDone;
        const std::optional<LetterSource> source = letterSourceFrom(options, &status);
        if (!source)
            return status;
        if (source->fromStandardInput && textsFromStandardInput(options.positional()))
            return usageError(QStringLiteral("standard input cannot hold both the letter file and the texts"));
        maker.emplace();
        if (!loadLetterSource(*maker, *source))
            return ExitFileFailure;
    }
    const PlainReader reader = programPlainReader(maker ? &*maker : nullptr);
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), [&](const QString &text) {
        out.appendVisible(reader.read(text));
        out.endLine();
        return !out.failed();
    });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    return finished != ExitDone ? finished : read;
}
