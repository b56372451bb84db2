#pragma once

#include "Instruments.h"

#include <array>
#include <string>
#include <string_view>

namespace factory
{
inline constexpr int numSteps = 16;
inline constexpr int lastStep = numSteps - 1;

// Pattern rows in the table's order: the machine's eleven instruments, then the accent row.
using vx::numRows;
using Row = int;
using vx::BD, vx::SD, vx::LT, vx::MT, vx::HT, vx::RS, vx::CP, vx::CH, vx::OH, vx::CC, vx::RC;
inline constexpr Row AC = vx::accentRow;

// One pattern as the table writes it: twelve rows of sixteen characters, "." silent, "x" normal, "X" strong,
// "*" strong on a flam step.
class Grid
{
public:
    Grid();
    static Grid fromText(std::string_view text); // the table's 192 characters

    // Lays a figure over the grid. A figure names rows by their short names, "BD:X...X...X...X... OH:..x...x...x...x.";
    // in a figure row "-" keeps what the grid has on that step and every other character replaces it. Rows are
    // applied left to right, so a row named twice takes its last figure. Throws on a malformed figure.
    void overlay(std::string_view figure);

    char at(int row, int step) const { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)]; }
    void set(int row, int step, char c) { rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(step)] = c; }
    bool uses(int row) const;

    // Both hi-hats are one voice: where the open hat plays, the closed one would only cut it short. Steps on which
    // the earlier grid already played both keep them, so a derived pattern keeps its main beat's hats.
    void letOpenHatRing(const Grid& earlier = {});

    std::string text() const;
    const std::string& row(int r) const { return rows[static_cast<std::size_t>(r)]; }
    // How many cells of the two grids differ.
    int distance(const Grid& other) const;

    bool operator==(const Grid&) const = default;

    static const char* shortName(int row);

private:
    std::array<std::string, numRows> rows;
};
} // namespace factory
