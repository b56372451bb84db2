/*
 * Reads grids in the table's flat text form, where any cell other than '.' is a hit. The accent
 * row only tells steps apart and is never counted as a hit.
 */
#include "Hearing.h"

#include "Instruments.h"

#include <algorithm>

namespace factory
{
namespace
{
constexpr int steps = 16;

bool hit(std::string_view grid, int row, int step)
{
    return grid[static_cast<std::size_t>(row * steps + step)] != '.';
}

int hitsIn(std::string_view grid)
{
    int n = 0;
    for (int r = 0; r < vx::accentRow; ++r)
        for (int s = 0; s < steps; ++s)
            n += hit(grid, r, s) ? 1 : 0;
    return n;
}
} // namespace

double sharedHits(std::string_view a, std::string_view b)
{
    int shared = 0;
    // For example, if a has unaccented kicks on steps 0 and 4 and b adds one on step 8, they share
    // 2 of b's 3 hits, which is 0.67.
    for (int s = 0; s < steps; ++s)
        if (hit(a, vx::accentRow, s) == hit(b, vx::accentRow, s))
            for (int r = 0; r < vx::accentRow; ++r)
                shared += hit(a, r, s) && hit(b, r, s) ? 1 : 0;
    const int most = std::max(hitsIn(a), hitsIn(b));
    return most == 0 ? 1.0 : static_cast<double>(shared) / most;
}

bool swingHeard(std::string_view grid)
{
    for (const int r : { vx::CH, vx::OH, vx::RC })
        for (int s = 1; s < steps; s += 2)
            if (hit(grid, r, s))
                return true;
    return false;
}
} // namespace factory
