#include "Hearing.h"

#include <Conversions.h>

#include <cmath>

namespace {
// A short decoration that the voice passes over with a pause stays within these; a
// character named or spelled costs half a second or more, a word of its own, or both.
constexpr double LongestStretch = 1.5;
constexpr double ShortestStretch = 0.5;

QString tenths(double seconds)
{
    return numberText(std::round(seconds * 10) / 10);
}
} // namespace

Verdict verdictOf(const Utterance &text, const Utterance &nick)
{
    const bool asTheNick = text.words <= nick.words && text.seconds <= nick.seconds * LongestStretch
                           && text.seconds >= nick.seconds * ShortestStretch;
    return asTheNick ? Verdict::AsTheNick : Verdict::SpelledOut;
}

std::optional<Hearing> hear(Voice &voice, const QString &text, const QString &nick)
{
    const std::optional<Utterance> said = voice.measure(text);
    const std::optional<Utterance> nickSaid = said ? voice.measure(nick) : std::nullopt;
    if (!said || !nickSaid)
        return std::nullopt;
    return Hearing{*said, *nickSaid, verdictOf(*said, *nickSaid)};
}

QString verdictName(Verdict verdict)
{
    return verdict == Verdict::AsTheNick ? QStringLiteral("as the nick") : QStringLiteral("spelled out");
}

QString hearingNote(Voice &voice, const QString &variant, const QString &nick)
{
    const std::optional<Hearing> hearing = hear(voice, variant, nick);
    if (!hearing)
        return QStringLiteral("A screen reader's voice is not available: ") + voice.problem();
    return QStringLiteral("A screen reader's voice says it in %1 s, %2 (the nick alone: %3 s)")
        .arg(tenths(hearing->text.seconds), verdictName(hearing->verdict), tenths(hearing->nick.seconds));
}
