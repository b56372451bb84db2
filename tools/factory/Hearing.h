#pragma once

#include <string_view>

namespace factory
{
// The share of their hits two grids have in common. A hit is an instrument on a step, told apart by whether the
// step is accented; the share is counted against the grid with more hits, so a grid that only adds to another
// shares less than all of it.
double sharedHits(std::string_view a, std::string_view b);

// Whether a hi-hat or the ride plays an off-beat sixteenth, the steps the shuffle delays: the swing is heard on them.
bool swingHeard(std::string_view grid);
} // namespace factory
