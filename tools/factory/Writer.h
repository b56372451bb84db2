#pragma once

#include "Compose.h"

#include <ostream>
#include <vector>

namespace factory
{
// Writes the table as the C++ source of vx::factoryPresets, each grid row on its own line so that the grooves can
// be read in the file.
void writeTable(const std::vector<Preset>& table, std::ostream& out);
} // namespace factory
