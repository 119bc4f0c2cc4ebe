#pragma once
// Whether a screen reader's voice says a variant as the nick or spells it out. The voice
// is asked how long it takes to say the variant and in how many words, and the same for
// the nick (or, where the nick is not known, for the variant's plain reading). The
// variant is heard as the nick when the voice says it in no more words than the nick,
// and in no less than half and no more than one and a half times the nick's time.
// Otherwise it is spelled out: the voice names characters ("turned t"), says their code
// points ("letter 1 D 4 1 2"), says letters one by one, or leaves them unsaid.

#include "Voice.h"

#include <QString>

#include <optional>

enum class Verdict { AsTheNick, SpelledOut };

struct Hearing
{
    Utterance text;
    Utterance nick;
    bool lettersUnsaid = false; // a character standing for a letter or digit is silent
    Verdict verdict = Verdict::SpelledOut;
};

// How the voice hears text against nick; nothing when the voice cannot speak.
std::optional<Hearing> hear(Voice &voice, const QString &text, const QString &nick);

// "as the nick" or "spelled out".
QString verdictName(Verdict verdict);

// The variant's note line: "A screen reader's voice says it in 7.1 s, spelled out (the
// nick alone: 0.7 s)", tenths of a second in the user's regional format; or why the
// voice is not available.
QString hearingNote(Voice &voice, const QString &variant, const QString &nick);
