// --plain: each text read back as plain text, first with the table -s or --letters
// names, which made it. --heard reads the same way.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <optional>

std::optional<PlainReader> plainReaderFrom(const ParsedOptions &options, int *status)
{
    std::optional<LetterTable> maker;
    if (options.isSet(OptionId::Style) || options.isSet(OptionId::Letters)) {
        const std::optional<LetterSource> source = letterSourceFrom(options, status);
        if (!source)
            return std::nullopt;
        if (source->fromStandardInput && textsFromStandardInput(options.positional())) {
            *status = usageError(QStringLiteral("standard input cannot hold both the letter file and the texts"));
            return std::nullopt;
        }
        maker.emplace();
        if (!loadLetterSource(*maker, *source)) {
            *status = ExitFileFailure;
            return std::nullopt;
        }
    }
    return programPlainReader(maker ? &*maker : nullptr);
}

int readPlain(const ParsedOptions &options)
{
    int status = ExitDone;
    const std::optional<PlainReader> reading = plainReaderFrom(options, &status);
    if (!reading)
        return status;
    const PlainReader &reader = *reading;
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), out, [&](const QString &text) {
        out.appendVisible(reader.read(text));
        out.endLine();
        return !out.failed();
    });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    return finished != ExitDone ? finished : read;
}
