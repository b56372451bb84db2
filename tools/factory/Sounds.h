#pragma once

#include "Grid.h"
#include "Random.h"
#include "Style.h"

#include <array>
#include <string>

namespace factory
{
inline constexpr std::size_t maxSoundListLength = 94;

// A composed preset's sound list: bd_decay and ch_decay always; tunes, attack, snappy, the open hat and the levels
// of the snare and the clap where the grooves play them, drawn from the genre's ranges, as long as the list stays
// within 94 characters.
std::string soundList(const SoundStyle& style, const std::array<Grid, 4>& grids, Random& random);
} // namespace factory
