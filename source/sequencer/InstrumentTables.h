#pragma once

#include "Knobs.h"

namespace vx
{
inline constexpr int numRows = 12; // pattern rows: the eleven instruments and the accent row
inline constexpr int accentRow = 11;

// Which instruments take a flam and which take the strong level.
inline constexpr int flammable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };
inline constexpr int accentable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };

// The names people read: full ones ("Bass Drum") for the instruments, short ones ("BD" .. "RC", "AC") for every
// pattern row. Kept beside the pattern rows so that the panel model, which names them on its screen, needs no JUCE.
extern const char* const instNames[numInstruments];
extern const char* const instShorts[numRows];
} // namespace vx
