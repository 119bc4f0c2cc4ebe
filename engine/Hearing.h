#pragma once
// Whether a screen reader's voice says a variant as the nick or spells it out. The voice
// is asked how long it takes to say the variant, in how many words and with which
// consonants, and the same for the nick (or, where the nick is not known, for the
// variant's plain reading). The variant is heard as the nick when the voice says it
// - in no more words than the nick,
// - in no less than half and no more than one and a half times the nick's time,
// - with the nick's consonants in their order among its own (as the voice's phonemes
//   give them: it reads a word it does not know by rule, with other vowels), and
// - saying something for each of its characters that stands for a letter or digit (one
//   whose compatibility form holds one), heard alone.
// Otherwise it is spelled out: the voice names characters ("turned t"), says their code
// points ("letter 1 D 4 1 2"), says letters one by one, says other sounds, or leaves
// letters unsaid.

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
// voice is not available; or, for a variant of more than 1000 characters, that the
// voice is not asked.
QString hearingNote(Voice &voice, const QString &variant, const QString &nick);
