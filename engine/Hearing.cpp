#include "Hearing.h"

#include "Graphemes.h"

#include <Conversions.h>

#include <algorithm>
#include <cmath>

namespace {
// A short decoration that the voice passes over with a pause stays within these; a
// character named or spelled costs half a second or more, a word of its own, or both.
constexpr double LongestStretch = 1.5;
constexpr double ShortestStretch = 0.5;

// A note asks the voice about variants of up to this many characters. One of thousands,
// which no place takes as a name, would keep the window waiting seconds for its note.
constexpr qsizetype LongestNoted = 1000;

qsizetype characterCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

QString tenths(double seconds)
{
    return numberText(std::round(seconds * 10) / 10);
}

// Whether every character of part stands in whole, in the same order (others between).
bool inOrderWithin(const QString &part, const QString &whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

bool standsForLetterOrDigit(const QString &cluster)
{
    const QList<uint> codes = cluster.normalized(QString::NormalizationForm_KC).toUcs4();
    return std::any_of(codes.cbegin(), codes.cend(), [](uint code) { return QChar::isLetterOrNumber(code); });
}

// Whether the voice says nothing for some character of the text that stands for a
// letter or digit, heard alone (as it says nothing for U+1F122, a parenthesized S): the
// rest of the word can then take about the nick's time while a letter is lost.
bool lettersUnsaid(Voice &voice, const QString &text)
{
    const GraphemeBoundaries clusters = graphemeBoundaries(text);
    for (qsizetype k = 0; k + 1 < clusters.size(); ++k) {
        const QString cluster = text.mid(clusters[k], clusters[k + 1] - clusters[k]);
        if (!standsForLetterOrDigit(cluster))
            continue;
        const std::optional<Utterance> said = voice.measure(cluster);
        if (said && said->words == 0)
            return true;
    }
    return false;
}
} // namespace

std::optional<Hearing> hear(Voice &voice, const QString &text, const QString &nick)
{
    const std::optional<Utterance> said = voice.measure(text);
    const std::optional<Utterance> nickSaid = said ? voice.measure(nick) : std::nullopt;
    if (!said || !nickSaid)
        return std::nullopt;
    Hearing hearing{*said, *nickSaid, lettersUnsaid(voice, text), Verdict::SpelledOut};
    const bool asTheNick = !hearing.lettersUnsaid && inOrderWithin(nickSaid->consonants, said->consonants)
                           && said->words <= nickSaid->words
                           && said->seconds <= nickSaid->seconds * LongestStretch
                           && said->seconds >= nickSaid->seconds * ShortestStretch;
    if (asTheNick)
        hearing.verdict = Verdict::AsTheNick;
    return hearing;
}

QString verdictName(Verdict verdict)
{
    return verdict == Verdict::AsTheNick ? QStringLiteral("as the nick") : QStringLiteral("spelled out");
}

QString hearingNote(Voice &voice, const QString &variant, const QString &nick)
{
    if (characterCount(variant) > LongestNoted)
        return QStringLiteral("A screen reader's voice is not asked about a variant of more than %1 characters")
            .arg(LongestNoted);
    const std::optional<Hearing> hearing = hear(voice, variant, nick);
    if (!hearing)
        return QStringLiteral("A screen reader's voice is not available: ") + voice.problem();
    return QStringLiteral("A screen reader's voice says it in %1 s, %2 (the nick alone: %3 s)")
        .arg(tenths(hearing->text.seconds), verdictName(hearing->verdict), tenths(hearing->nick.seconds));
}
