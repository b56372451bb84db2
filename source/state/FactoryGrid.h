#pragma once

#include "Pattern.h"

namespace vx
{
// A factory pattern grid: twelve rows of sixteen characters in pattern row order (the instruments, then the accent
// row), character s of a row being step s. "." is no hit, "x" a normal hit, "X" a strong hit, "*" a strong hit on
// a flam step; any other character counts as a normal hit, and the accent row takes every hit as a plain accent.
inline constexpr int factoryGridLength = numRows * Pattern::maxSteps;

// Writes a grid into a cleared pattern and gives it the shuffle; the other settings keep their cleared values.
// A grid that ends early leaves the rest of the pattern silent.
void writeFactoryGrid(Pattern& pattern, const char* grid, int shuffle) noexcept;
} // namespace vx
