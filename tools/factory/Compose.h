#pragma once

#include "Catalogue.h"
#include "Grid.h"
#include "Survey.h"

#include <array>
#include <string>
#include <vector>

namespace factory
{
inline constexpr int patternsPerPreset = vx::factoryPatternsPerPreset;
// A fill leaves the first half bar to its main beat.
inline constexpr int fillStart = 8;

// One row of the table: main beat, variation, fill, intro, and the sound list.
struct Preset
{
    Entry entry;
    std::string sounds;
    std::array<Grid, patternsPerPreset> grids;
};

// All 400 rows and how the mix last heard each of their patterns (the main beat with its timbre).
struct Table
{
    std::vector<Preset> presets;
    std::vector<PresetHeard> heard;
};

// All 400 rows: the given content as it stands, everything else composed in the style of its genre and mixed.
Table composeTable();
} // namespace factory
