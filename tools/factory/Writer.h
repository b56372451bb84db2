#pragma once

#include "FactoryPresets.h"

#include <ostream>
#include <span>

namespace factory
{
// Writes the table in its text form, source/state/FactoryPresets.txt, from which the build makes vx::factoryPresets:
// a line for each preset's name, genre, tempo, shuffle and sound list, then its twelve pattern rows, each with the
// four patterns side by side. A changed step is one changed line that names its instrument, and a diff's hunk header
// names the slot (the nearest line above that starts with a letter).
void writeTable(std::span<const vx::FactoryPreset> table, std::ostream& out);
} // namespace factory
