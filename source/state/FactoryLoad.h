#pragma once

#include "FactoryPresets.h"
#include "PatternMemory.h"
#include "SoundParams.h"

#include <array>

namespace vx
{
// Clears every pattern and track and writes factory row index (slot index + 1) into the memory: its four grids, the
// factory track and a chain on the main beat. Returns the row, or nullptr, leaving the memory blank and the chain
// as it was, for an index outside the table.
const FactoryPreset* writeFactoryPatterns(PatternMemory& memory, int index) noexcept;

// The sound parameters' plain values after loading factory row index into a machine whose knobs were at their
// defaults: the row's tempo and sound list over the defaults. For an index outside the table, the defaults.
KnobValues factoryKnobs(int index);
} // namespace vx
