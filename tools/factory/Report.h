#pragma once

#include "Compose.h"

#include <ostream>
#include <vector>

namespace factory
{
// Tells how the composed table sounds, as a producer would judge it: each genre's loudness and its spread, the
// patterns that drive the output limiter past the bound, and the nearest-genre test with its confusion table.
void report(const Table& table, std::ostream& out);
} // namespace factory
