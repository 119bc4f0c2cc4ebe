#pragma once
// The nick generation engine's public header.

#include "DataFolders.h"
#include "DecorationPair.h"
#include "Decorations.h"
#include "LetterTable.h"
#include "NickTransform.h"
#include "PlainReading.h"
#include "RandomSource.h"
#include "Styles.h"
#include "Target.h"
#include "TargetGeneration.h"
#include "Targets.h"
