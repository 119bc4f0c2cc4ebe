#include "RandomSource.h"

#include "ProgramHooks.h"

#include <chrono>
#include <ctime>

namespace {
constexpr quint64 GoldenGamma = 0x9E3779B97F4A7C15ULL;

quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

ClockRandom &builtIn()
{
    static ClockRandom generator;
    return generator;
}

RandomSource *current = nullptr;
} // namespace

quint64 ClockRandom::timeOfDay()
{
#ifdef CLOCK_REALTIME_COARSE
    // Every letter reseeds, so the reading must be cheap: the coarse clock is a plain
    // memory read, where the precise one costs more than all the rest of a letter.
    // Its coarser tick does no harm, since a reseed mixes rather than restarts.
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0)
        return quint64(now.tv_sec % 86400) * 1000000000ULL + quint64(now.tv_nsec);
#endif
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return quint64(duration_cast<nanoseconds>(sinceEpoch % hours(24)).count());
}

ClockRandom::ClockRandom(Clock clock) : m_clock(std::move(clock)), m_state(mix(m_clock() + GoldenGamma)) {}

double ClockRandom::NextRandom()
{
    m_state += GoldenGamma;
    // The top 53 bits give a double in [0, 1) with every step equally likely.
    return double(mix(m_state) >> 11) * 0x1.0p-53;
}

void ClockRandom::ReseedRandom()
{
    // Mixing the reading into the state (rather than replacing the state with it)
    // keeps successive reseeds within one clock tick from repeating a sequence.
    m_state = mix(m_state ^ (m_clock() * GoldenGamma));
}

RandomSource &programRandom()
{
    return current ? *current : builtIn();
}

void setProgramRandom(RandomSource *source)
{
    current = source;
}
