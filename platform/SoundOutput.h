#pragma once
// Sound on the computer's audio device, through libpcaudio: the library eSpeak NG itself
// plays through (PulseAudio, else ALSA, else OSS), installed with it. It is loaded when
// sound is first played, so nothing of it runs at start-up.

#include <QString>
#include <QtGlobal>

#include <atomic>

// Plays 16-bit mono samples to their end, or until stop (when given) turns true. Returns
// why it could not play, in one line of plain words; empty when it played. Blocks:
// the window calls it from a thread of its own.
QString playSound(const qint16 *samples, qsizetype count, int sampleRate, const std::atomic_bool *stop = nullptr);
