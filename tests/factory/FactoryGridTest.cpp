/*
 * Checks writeFactoryGrid against hand-built grid strings: the row, strong and flam bits each
 * character sets, the pattern's other fields, and that writing stops where a short string ends.
 */
#include "FactoryGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int steps = vx::Pattern::maxSteps;

// A silent grid with the given rows replaced.
std::string gridWith(std::initializer_list<std::pair<int, const char*>> rows)
{
    // Grids are row-major; each pair overwrites one row's steps cells.
    std::string grid(vx::factoryGridLength, '.');
    for (const auto& [row, text] : rows)
        grid.replace(static_cast<std::size_t>(row * steps), steps, text);
    return grid;
}
} // namespace

TEST(FactoryGrid, EachCharacterSetsItsBits)
{
    vx::Pattern p;
    const auto grid = gridWith({ { vx::BD, "X...x..........." },
                                 { vx::SD, "....*.......X..x" },
                                 { vx::RS, "..o............." },
                                 { vx::accentRow, "x..X..*........." } });
    vx::writeFactoryGrid(p, grid.c_str(), 4);

    // Bit n stands for step n + 1. 'X' on step 1 and 'x' on step 5 give 0x0011, and only the 'X'
    // is strong.
    EXPECT_EQ(p.rows[vx::BD].load(), 0x0011u);
    EXPECT_EQ(p.strong[vx::BD].load(), 0x0001u);
    // Steps 5, 13 and 16 give 0x9010. Both '*' and 'X' are strong, and only the '*' sets a flam
    // bit.
    EXPECT_EQ(p.rows[vx::SD].load(), 0x9010u);
    EXPECT_EQ(p.strong[vx::SD].load(), 0x1010u);
    EXPECT_EQ(p.flamSteps.load(), 0x0010u) << "a '*' in the accent row makes no flam step";
    EXPECT_EQ(p.rows[vx::RS].load(), 0x0004u) << "an unknown character is a normal hit";
    EXPECT_EQ(p.strong[vx::RS].load(), 0u);
    EXPECT_EQ(p.rows[vx::accentRow].load(), 0x0049u);
    EXPECT_EQ(p.strong[vx::accentRow].load(), 0u) << "the accent row has no strong level";
    // The last argument of writeFactoryGrid becomes the shuffle.
    EXPECT_EQ(p.shuffle.load(), 4);
    EXPECT_EQ(p.lastStep.load(), steps);
    EXPECT_EQ(p.scale.load(), 0);
    EXPECT_EQ(p.flam.load(), vx::Pattern::defaultFlam);
}

TEST(FactoryGrid, ANormalHitClearsAStrongBitAndAShortGridStopsEarly)
{
    vx::Pattern p;
    p.set(vx::CH, 3, vx::Pattern::stepStrong);
    // The string ends five cells into the CH row, so the 'x' on step 4 is still written and clears
    // the strong bit set before it.
    const std::string grid = gridWith({ { vx::CH, "...x............" } }).substr(0, vx::CH * steps + 5);
    vx::writeFactoryGrid(p, grid.c_str(), 0);
    EXPECT_EQ(p.rows[vx::CH].load(), 0x0008u);
    EXPECT_EQ(p.strong[vx::CH].load(), 0u);
    EXPECT_EQ(p.rows[vx::accentRow].load(), 0u);
}
