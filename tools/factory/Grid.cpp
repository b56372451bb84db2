/*
 * Keeps one pattern as per-row strings of sixteen step characters. A grid starts all silent, is
 * read from the table's flat text or changed by figures laid over it, and is turned back into flat
 * text. A figure row is found by its short name's index in vx::instShorts, so that list's order
 * fixes each row's index.
 */
#include "Grid.h"

#include <stdexcept>

namespace factory
{
namespace
{
constexpr char keep = '-';
constexpr char silent = '.';

int rowNamed(std::string_view name)
{
    for (int r = 0; r < numRows; ++r)
        if (name == vx::instShorts[r])
            return r;
    throw std::invalid_argument("unknown row in figure: " + std::string(name));
}
} // namespace

Grid::Grid()
{
    rows.fill(std::string(numSteps, silent));
}

Grid Grid::fromText(std::string_view text)
{
    // The text has no separators: row r is the sixteen characters starting at r * 16.
    if (text.size() != numRows * numSteps)
        throw std::invalid_argument("a grid has 192 characters: " + std::string(text));
    Grid g;
    for (int r = 0; r < numRows; ++r)
        g.rows[static_cast<std::size_t>(r)] = text.substr(static_cast<std::size_t>(r * numSteps), numSteps);
    return g;
}

void Grid::overlay(std::string_view figure)
{
    while (!figure.empty())
    {
        const auto end = figure.find(' ');
        const auto piece = figure.substr(0, end);
        // With no space left this piece is the last one, so the rest becomes empty and the loop
        // ends after it.
        figure = end == std::string_view::npos ? std::string_view {} : figure.substr(end + 1);
        // Leading or doubled spaces give empty pieces, which are skipped.
        if (piece.empty())
            continue;
        const auto colon = piece.find(':');
        const auto steps = colon == std::string_view::npos ? std::string_view {} : piece.substr(colon + 1);
        // A piece without a colon has empty steps, so it fails here too.
        if (steps.size() != numSteps)
            throw std::invalid_argument("a figure row has 16 steps: " + std::string(piece));
        auto& target = rows[static_cast<std::size_t>(rowNamed(piece.substr(0, colon)))];
        for (std::size_t s = 0; s < numSteps; ++s)
            if (steps[s] != keep)
                target[s] = steps[s];
    }
}

bool Grid::uses(int row) const
{
    return rows[static_cast<std::size_t>(row)] != std::string(numSteps, silent);
}

void Grid::letOpenHatRing(const Grid& earlier)
{
    // Example: an open hat on step 2 silences that step's closed hat unless the earlier grid
    // played both hats there. With the default all-silent grid, every such closed hat goes.
    for (int s = 0; s < numSteps; ++s)
        if (at(OH, s) != silent && !(earlier.at(OH, s) != silent && earlier.at(CH, s) != silent))
            set(CH, s, silent);
}

std::string Grid::text() const
{
    std::string t;
    for (const auto& r : rows)
        t += r;
    return t;
}

int Grid::distance(const Grid& other) const
{
    int d = 0;
    for (int r = 0; r < numRows; ++r)
        for (int s = 0; s < numSteps; ++s)
            d += at(r, s) != other.at(r, s) ? 1 : 0;
    return d;
}

const char* Grid::shortName(int row)
{
    return vx::instShorts[row];
}
} // namespace factory
