#pragma once

#include "InstrumentTables.h"
#include "Knobs.h"
#include "Routing.h"

namespace vx
{
// The own outputs' names, also the names of their buses.
extern const char* const auxNames[numSounds];
} // namespace vx
