#pragma once

#include "Catalogue.h"
#include "Grid.h"

#include <array>
#include <string>
#include <vector>

namespace factory
{
inline constexpr int patternsPerPreset = 4;
// A fill leaves the first half bar to its main beat.
inline constexpr int fillStart = 8;

// One row of the table: main beat, variation, fill, intro, and the sound list.
struct Preset
{
    Entry entry;
    std::string sounds;
    std::array<Grid, patternsPerPreset> grids;
};

// All 400 rows: the given content as it stands, everything else composed in the style of its genre.
std::vector<Preset> composeTable();
} // namespace factory
