#pragma once
// What a screen reader's voice makes of a text: eSpeak NG, the voice Orca and NVDA speak
// with by default, with the settings they give it by default (its English voice at its
// normal rate of 175 words a minute, a sentence's pause at the end). The library is
// loaded when first asked for, so start-up and Generate never pay for it, and a machine
// without it, or without its data, still runs everything else.
//
// Speech is made without sound: the synthesis hands its samples to us, so measuring
// needs no audio device; what Listen plays is the very sound that was measured.

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>

#include <optional>

class QLibrary;

// How the voice says a text.
struct Utterance
{
    double seconds = 0; // how long it takes, the pause at the end included
    int words = 0;      // how many words it says it in, as the voice tells them
    // The consonants it says, in order, as the voice's own phonemes (IPA) give them:
    // its vowels vary with how it reads a word it does not know, its consonants less.
    QString consonants;
};

// The sound itself: 16-bit mono samples.
struct Speech
{
    QVector<qint16> samples;
    int sampleRate = 0;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

class Voice
{
public:
    static constexpr int WordsPerMinute = 175;
    static constexpr const char *VoiceName = "en";

    // The library is global to the process: one Voice a process may load it.
    explicit Voice(const QString &library = QStringLiteral("espeak-ng"), int libraryVersion = 1);
    ~Voice();
    Voice(const Voice &) = delete;
    Voice &operator=(const Voice &) = delete;

    // The program's voice.
    static Voice &program();

    // Why the voice cannot speak, in plain words; empty when it can. The first call (of
    // this or any other) loads the library and its data.
    QString problem();

    // How the voice says the text; nothing when it cannot speak.
    std::optional<Utterance> measure(const QString &text);
    // The sound of the text, for playing; nothing when it cannot speak.
    std::optional<Speech> speech(const QString &text);

private:
    struct Api;
    bool load();
    // Runs the synthesis of text, handing each block of samples and its word count on.
    bool synthesize(const QString &text, QVector<qint16> *samples, qint64 *sampleCount, int *words);
    QString consonantsOf(const QString &text);

    QMutex m_mutex;
    QString m_libraryName;
    int m_libraryVersion;
    bool m_tried = false;
    QString m_problem;
    QLibrary *m_library = nullptr;
    Api *m_api = nullptr;
    int m_sampleRate = 0;
    // What was measured, so a text asked for again gets the same answer: the voice's
    // timing drifts by a few hundredths of a second with what it said before.
    QHash<QString, Utterance> m_measured;
};
