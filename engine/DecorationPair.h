#pragma once
// The decoration pair editor's rule: complete the empty side with the mirror image of
// the other, or make a fresh random pair when both sides are empty or both are filled.
// The window's pair button and the command line's -l/-r share it.

#include <QString>

class RandomSource;

struct DecorationPair
{
    QString left;
    QString right;

    bool operator==(const DecorationPair &other) const { return left == other.left && right == other.right; }
    bool operator!=(const DecorationPair &other) const { return !(*this == other); }
};

DecorationPair completeDecorationPair(const DecorationPair &pair, RandomSource &random);
DecorationPair completeDecorationPair(const DecorationPair &pair);
