#pragma once
// Variants made for one target: every one of them fits it. The draw stays random, but
// only among the look-alikes and decoration characters the target allows, with
// decorations short enough (or long enough) for its length rule.

#include "DecorationPair.h"
#include "LetterTable.h"
#include "Target.h"

#include <QString>

class RandomSource;

class TargetedGenerator
{
public:
    // Keeps a reference to target; table is copied, keeping only what the target allows.
    TargetedGenerator(const Target &target, const LetterTable &table);

    // Why no variant of the nick can fit, in plain words (with the user's own pair when
    // own is given); empty when variants can be made.
    QString problem(const QString &nick, const DecorationPair *own, RandomSource &random) const;

    // One variant that fits. width is the decoration characters on each side as the
    // slider sets them (0: a random length from 1 to 10), an upper bound here; own, when
    // given, is the user's own pair instead. Call only when problem() is empty.
    QString variant(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const;

    const LetterTable &table() const { return m_table; }

private:
    QString draw(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const;
    QString decoration(int length, RandomSource &random) const;
    // The nick's letters themselves where allowed, else their first allowed look-alike.
    QString plainest(const QString &nick) const;
    QString frame(const QString &middle, int width, const DecorationPair *own, RandomSource &random) const;

    const Target &m_target;
    LetterTable m_table;
    QString m_decorationChars;      // the decoration characters the target allows
    QString m_decorationFirstChars; // those that may also start the name (and end it mirrored)
};
