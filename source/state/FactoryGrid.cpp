#include "FactoryGrid.h"

namespace vx
{
void writeFactoryGrid(Pattern& pattern, const char* grid, int shuffle) noexcept
{
    std::array<std::uint32_t, numRows> hits {};
    std::array<std::uint32_t, numRows> strong {};
    std::uint32_t flams = 0;
    for (int i = 0; i < factoryGridLength && grid[i] != '\0'; ++i)
    {
        const char c = grid[i];
        if (c == '.')
            continue;
        const auto row = static_cast<std::size_t>(i / Pattern::maxSteps);
        const auto bit = 1u << (i % Pattern::maxSteps);
        hits[row] |= bit;
        // The accent row takes every character as a plain accent: no strong level and no flam from it.
        if (row == accentRow)
            continue;
        if (c == 'X' || c == '*')
            strong[row] |= bit;
        if (c == '*')
            flams |= bit;
    }
    for (std::size_t r = 0; r < numRows; ++r)
    {
        pattern.rows[r].fetch_or(hits[r]);
        pattern.strong[r].fetch_or(strong[r]);
        pattern.strong[r].fetch_and(~(hits[r] & ~strong[r]));
    }
    pattern.flamSteps.fetch_or(flams);
    pattern.shuffle = shuffle;
}
} // namespace vx
