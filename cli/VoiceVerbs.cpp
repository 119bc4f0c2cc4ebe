// --heard and --speak: what a screen reader's voice makes of a text, and the text said
// aloud with it.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Engine.h>
#include <Platform.h>

namespace {
QString voiceNotAvailable(Voice &voice)
{
    const QString why = voice.problem();
    return why.isEmpty() ? QStringLiteral("a screen reader's voice could not say it")
                         : QStringLiteral("a screen reader's voice is not available: ") + why;
}

// Hundredths of a second, as the voice's timing holds still to within a few of them.
QString seconds(double s)
{
    return QString::number(s, 'f', 2);
}
} // namespace

int hearTexts(const ParsedOptions &options)
{
    Voice &voice = Voice::program();
    if (!voice.problem().isEmpty()) {
        printError(voiceNotAvailable(voice));
        return ExitFileFailure;
    }
    const PlainReader reader = programPlainReader();
    bool allHeard = true;
    Utf8Output out(stdout);
    for (const QString &text : textsFrom(options.positional())) {
        const std::optional<Hearing> hearing = hear(voice, text, reader.read(text));
        if (!hearing) {
            out.flush();
            printError(voiceNotAvailable(voice));
            return ExitFileFailure;
        }
        allHeard = allHeard && hearing->verdict == Verdict::AsTheNick;
        out.append(text + u'\t' + seconds(hearing->text.seconds) + u'\t' + seconds(hearing->nick.seconds) + u'\t'
                   + verdictName(hearing->verdict));
        out.endLine();
    }
    const int written = finishOutput(out, QStringLiteral("the output"));
    return written != ExitDone ? written : allHeard ? ExitDone : ExitFileFailure;
}

int speakText(const ParsedOptions &options)
{
    if (!options.positional().isEmpty())
        return usageError(QStringLiteral("--speak says one text; put a text with spaces in quotes"));
    Voice &voice = Voice::program();
    const std::optional<Speech> speech = voice.speech(options.value(OptionId::Speak));
    if (!speech) {
        printError(QStringLiteral("cannot speak: ") + voiceNotAvailable(voice));
        return ExitFileFailure;
    }
    const QString problem = playSound(speech->samples.constData(), speech->samples.size(), speech->sampleRate);
    if (!problem.isEmpty()) {
        printError(QStringLiteral("cannot speak: ") + problem);
        return ExitFileFailure;
    }
    return ExitDone;
}
