#pragma once

#include "InstrumentTables.h"
#include "Knobs.h"
#include "Routing.h"

namespace vx
{
extern const char* const instNames[numInstruments];
extern const char* const instShorts[numRows];
extern const char* const auxNames[numSounds];
} // namespace vx
