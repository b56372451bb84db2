#pragma once

#include <string_view>

namespace factory
{
// What a listener tells a kit's colour by, from the machine's main output.
struct Timbre
{
    double lowShare;    // the part of the energy below the kick's band edge
    double brightShare; // the part of the energy in the hats' and cymbals' top octaves
    double ringShare;   // the part of each step's energy in its second half: how long the sounds ring
};

// How a pattern of a preset comes out of the machine's main output while it plays over and over.
struct Loudness
{
    double peakDb;      // the highest sample before the output limiter, in dBFS
    double reductionDb; // the deepest gain reduction of the output limiter, in dB (0 when it never acts)
    double rmsDb;       // the RMS of four bars from a standstill as they leave the limiter, in dBFS
    double peakSeconds; // when the highest sample sounds, from the first step on
    Timbre timbre;      // of a bar that plays over the tails of the bar before; zero unless asked for
};

// What a listening measures: the loudness, or the loudness and the timbre, which costs filtering every sample.
enum class Detail
{
    loudness,
    timbre
};

// Plays a grid as the machine plays a pattern of a preset just loaded: every sound knob at its default but what the
// sound list sets, volume and total accent at their defaults, the grid's strong levels, accents, flams and shuffle
// at the preset's tempo. It plays one bar from a standstill and the first beat of the next, over the first bar's
// tails: every later bar sounds as the one that starts on the second beat, so four bars are the first and three of
// those. Throws on a sound list entry that is not one a factory preset may set.
Loudness listen(std::string_view grid, int shuffle, int bpm, std::string_view sounds, Detail detail = Detail::loudness);
} // namespace factory
