#pragma once

#include "Knobs.h"

namespace vx
{
inline constexpr int numRows = 12; // pattern rows: the eleven instruments and the accent row
inline constexpr int accentRow = 11;

// Which instruments take a flam and which take the strong level.
inline constexpr int flammable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };
inline constexpr int accentable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };
} // namespace vx
