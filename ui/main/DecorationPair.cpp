#include "DecorationPair.h"

#include <Engine.h>

DecorationPair completeDecorationPair(const DecorationPair &pair)
{
    // A text of blanks counts as filled.
    if (!pair.left.isEmpty() && pair.right.isEmpty())
        return {pair.left, MirrorWeird(pair.left)};
    if (pair.left.isEmpty() && !pair.right.isEmpty())
        return {MirrorWeird(pair.right), pair.right};
    const QString left = RandomWeirdChars(1, 0);
    return {left, MirrorWeird(left)};
}
