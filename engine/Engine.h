#pragma once
// The nick generation engine's public header.

#include "DataFolders.h"
#include "DecorationPair.h"
#include "Decorations.h"
#include "Graphemes.h"
#include "LetterTable.h"
#include "NickTransform.h"
#include "PlainReading.h"
#include "RandomSource.h"
#include "Styles.h"
#include "Target.h"
#include "Targets.h"
#include "VariantMaker.h"
#include "VariantNote.h"
