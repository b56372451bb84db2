#pragma once

#include "SlotCount.h"

#include <array>

namespace vx
{
inline constexpr int numFactoryPresets = numPresetSlots;
inline constexpr int factoryPatternsPerPreset = 4;

// The built-in content of one preset slot (row i belongs to slot i + 1).
struct FactoryPreset
{
    const char* name;  // upper-case letters, digits and single blanks, 8 to 17 characters
    const char* genre; // the preset menu groups by it; a genre's rows are contiguous
    int bpm;
    int shuffle;        // given to all four patterns
    const char* sounds; // sound list, "bd_decay=0.44;bd_tune=1", at most 94 characters
    // Main beat, variation, fill and intro, written into patterns 0, 16, 32 and 48; see FactoryGrid.h.
    std::array<const char*, factoryPatternsPerPreset> grids;
};

// Made from FactoryPresets.txt when the project is built (FactoryPresets.cmake); tools/factory writes that text.
extern const std::array<FactoryPreset, numFactoryPresets> factoryPresets;
} // namespace vx
