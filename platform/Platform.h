#pragma once
// The platform layer's public header: what the other folders use of it.

#include "AnsiLineReader.h"
#include "ArgumentText.h"
#include "AppIdentity.h"
#include "Conversions.h"
#include "FileBytes.h"
#include "LineReader.h"
#include "PropertyBag.h"
#include "RuntimeError.h"
#include "SettingsStore.h"
#include "StandardStreams.h"
#include "Twips.h"
#include "Utf8Text.h"
#include "Windows1252.h"
