#pragma once

#include "Compose.h"
#include "Sounds.h"

#include <array>

namespace factory
{
// A preset on the mixing desk: its grids, which of them were composed (a given grid stays as it is) and its sound
// list.
struct MixJob
{
    Preset& preset;
    std::array<bool, patternsPerPreset> composed;
    SoundList& sounds;
};

// Mixes a preset by ear: plays its main beat through the machine and eases its loudest stack of hits (strong levels
// first, then the accent, then the kick, then the snare's and the clap's levels) until the beat peaks just below the
// output limiter's ceiling, then moves the snare and clap levels toward the bank's loudness as far as the peak
// allows. Every change to a step of the main beat is made alike in the composed patterns that play that step the
// same way, so the variation, fill and intro keep their main beat's balance; then each of them is heard on its own
// and its own loudest stacks eased the same way, the levels left as the main beat set them.
void mix(MixJob job);

// How many bars of a main beat the mix listens to: the first from a standstill, the next over its tails.
inline constexpr int barsHeard = 2;
} // namespace factory
