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
    int status = ExitDone;
    const std::optional<PlainReader> reading = plainReaderFrom(options, &status);
    if (!reading)
        return status;
    const PlainReader &reader = *reading;
    bool allHeard = true;
    bool voiceFailed = false;
    Utf8Output out(stdout);
    const int read = forEachText(options.positional(), out, [&](const QString &text) {
        // A byte that is not UTF-8 is no character the voice could say.
        if (const int notUtf8 = notUtf8ByteIn(text); notUtf8 >= 0) {
            out.flush();
            printError(QStringLiteral("cannot hear '%1': %2").arg(visibleText(text), notUtf8Text(notUtf8)));
            allHeard = false;
            return true;
        }
        const std::optional<Hearing> hearing = hear(voice, text, reader.read(text));
        if (!hearing) {
            voiceFailed = true;
            return false;
        }
        allHeard = allHeard && hearing->verdict == Verdict::AsTheNick;
        out.appendVisible(text);
        out.append(u'\t' + seconds(hearing->text.seconds) + u'\t' + seconds(hearing->nick.seconds) + u'\t'
                   + verdictName(hearing->verdict));
        out.endLine();
        return !out.failed();
    });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    if (finished != ExitDone)
        return finished;
    if (voiceFailed) {
        printError(voiceNotAvailable(voice));
        return ExitFileFailure;
    }
    if (read != ExitDone)
        return read;
    return allHeard ? ExitDone : ExitFileFailure;
}

int speakText(const ParsedOptions &options)
{
    if (!options.positional().isEmpty())
        return usageError(QStringLiteral("--speak says one text; put a text with spaces in quotes"));
    const QString text = options.value(OptionId::Speak);
    if (const int notUtf8 = notUtf8ByteIn(text); notUtf8 >= 0)
        return usageError(QStringLiteral("the text of --speak cannot be said: %1").arg(notUtf8Text(notUtf8)));
    Voice &voice = Voice::program();
    const std::optional<Speech> speech = voice.speech(text);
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
