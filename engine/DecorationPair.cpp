#include "DecorationPair.h"

#include "Decorations.h"
#include "RandomSource.h"

DecorationPair completeDecorationPair(const DecorationPair &pair, RandomSource &random)
{
    // A text of blanks counts as filled.
    if (!pair.left.isEmpty() && pair.right.isEmpty())
        return {pair.left, MirrorWeird(pair.left)};
    if (pair.left.isEmpty() && !pair.right.isEmpty())
        return {MirrorWeird(pair.right), pair.right};
    const QString left = RandomWeirdChars(1, 0, random);
    return {left, MirrorWeird(left)};
}

DecorationPair completeDecorationPair(const DecorationPair &pair)
{
    return completeDecorationPair(pair, programRandom());
}
