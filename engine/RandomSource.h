#pragma once
// The random source that letter picks and decorations share.

#include <QtGlobal>

#include <functional>

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // The next number r, 0 <= r < 1, evenly spread; never 1.
    virtual double NextRandom() = 0;
    // Folds the time-of-day clock into the state, keeping the rest of it: reseeding
    // again with the same reading goes on with a new sequence.
    virtual void ReseedRandom() = 0;
};

// A 64-bit mixing generator (SplitMix64) reseeded from the system clock.
class ClockRandom final : public RandomSource
{
public:
    // A reading of the time-of-day clock; a test can hand in one it controls.
    using Clock = std::function<quint64()>;
    static quint64 timeOfDay();

    explicit ClockRandom(Clock clock = timeOfDay);
    double NextRandom() override;
    void ReseedRandom() override;

private:
    Clock m_clock;
    quint64 m_state;
};

// The program's one generator.
RandomSource &programRandom();
