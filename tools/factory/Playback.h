#pragma once

#include <string_view>

namespace factory
{
// How a preset's main beat comes out of the machine's main output.
struct Loudness
{
    double peakDb;      // the highest sample before the output limiter, in dBFS
    double reductionDb; // the deepest gain reduction of the output limiter, in dB (0 when it never acts)
    double rmsDb;       // the RMS of what leaves the limiter, in dBFS
    double peakSeconds; // when the highest sample sounds, from the first step on
};

// Plays a grid as the machine plays pattern 1 of a preset just loaded: every sound knob at its default but what the
// sound list sets, volume and total accent at their defaults, the grid's strong levels, accents, flams and shuffle
// at the preset's tempo, for the given number of bars from a standstill. Throws on a sound list entry that is not
// one a factory preset may set.
Loudness listen(std::string_view grid, int shuffle, int bpm, std::string_view sounds, int bars);
} // namespace factory
