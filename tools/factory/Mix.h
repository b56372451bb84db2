#pragma once

#include "Compose.h"
#include "Playback.h"
#include "Sounds.h"

#include <array>

namespace factory
{
// A preset on the mixing desk: its grids, which of them were composed (a given grid stays as it is), its sound list,
// its genre's sound ranges and the loudness its main beat is mixed to (RMS, dBFS).
struct MixJob
{
    Preset& preset;
    std::array<bool, patternsPerPreset> composed;
    SoundList& sounds;
    const SoundStyle& style;
    double loudness;
};

// Mixes a preset by ear, each pattern played over and over through the machine. The loudest stack of hits of a
// pattern is eased until it peaks just below the output limiter's ceiling: strong levels first, then the accent,
// then the kick; then in the main beat the snare's and the clap's levels, and in the other patterns the hits the
// stack masks, down to the snare and its flam. A change to a step of the main beat is made alike in the composed
// patterns that play that step the same way, so the variation, fill and intro keep their main beat's balance. The
// main beat is brought to its loudness as far as the peak allows: the snare's and the clap's levels, the kick's decay
// within the genre's range, then (when it is too loud) strong hits and accents, or (when too quiet) strong off-beat
// hats. The other patterns are eased last; where their accents need the snare or the clap lower, it comes down for
// the whole preset and stays there, and the main beat's loudness is set again. Returns how every pattern sounds at
// the end, the main beat with its timbre.
PresetHeard mix(MixJob job);

// Where the main beats' loudness sits (RMS, dBFS), give or take the tolerance: half the spread a genre may have
// around its median, so that its presets keep within that spread wherever its median falls.
inline constexpr double bankLoudnessDb = -17.5;
inline constexpr double loudnessToleranceDb = 1.25;
} // namespace factory
