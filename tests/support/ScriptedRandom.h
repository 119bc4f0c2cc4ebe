#pragma once
// A random source that hands out scripted draws and records every call, so a test can
// check exact picks and the order of reseeds and draws.

#include <ProgramHooks.h>
#include <RandomSource.h>

#include <QList>
#include <QString>

class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(QList<double> draws = {}) : m_draws(std::move(draws)) {}

    // Draws past the end of the script repeat the last one (0 when there is none).
    double NextRandom() override
    {
        calls += u'D';
        if (m_next < m_draws.size())
            return m_last = m_draws[m_next++];
        return m_last;
    }
    void ReseedRandom() override { calls += u'R'; }

    // One letter per call in order: R for a reseed, D for a draw.
    QString calls;

private:
    QList<double> m_draws;
    qsizetype m_next = 0;
    double m_last = 0.0;
};

// Installs a scripted source as the program's generator for the life of the guard.
class ProgramRandomGuard
{
public:
    explicit ProgramRandomGuard(RandomSource &source) { setProgramRandom(&source); }
    ~ProgramRandomGuard() { setProgramRandom(nullptr); }
    ProgramRandomGuard(const ProgramRandomGuard &) = delete;
    ProgramRandomGuard &operator=(const ProgramRandomGuard &) = delete;
};
