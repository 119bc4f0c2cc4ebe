#pragma once
// The nick generation engine's public header.

#include "DecorationPair.h"
#include "Decorations.h"
#include "LetterTable.h"
#include "NickTransform.h"
#include "RandomSource.h"
#include "Styles.h"
