#pragma once
// The decoration pair editor's rule: complete the empty side with the mirror image of
// the other, or make a fresh random pair when both sides are empty or both are filled.

#include <QString>

struct DecorationPair
{
    QString left;
    QString right;
};

DecorationPair completeDecorationPair(const DecorationPair &pair);
