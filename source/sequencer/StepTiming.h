#pragma once

namespace vx
{
// How long steps are and where their hits fall, shared by the three clocks.
namespace timing
{
inline constexpr double minClockBpm = 20.0;
inline constexpr double maxClockBpm = 400.0;
inline constexpr int midiTicksPerQuarter = 24;
// The tempo knob's range; an external clock's tempo is shown and followed within it.
inline constexpr float minTempo = 37.0f;
inline constexpr float maxTempo = 290.0f;
// Odd steps play late by this fraction of a step per shuffle unit.
inline constexpr double shufflePerUnit = 0.055;

// Steps per quarter note of a pattern's scale (limited to 0..3): 1/16, 1/16 triplet, 1/32, 1/8 triplet.
double stepsPerQuarter(int scale) noexcept;
// The guide click and the MIDI clock count whole steps per quarter.
int wholeStepsPerQuarter(int scale) noexcept;

// The internal clock's quarter note in seconds, its tempo limited to 20..400 BPM (anything else, NaN too, is
// limited as well).
double secondsPerQuarter(double bpm) noexcept;

// MIDI clock ticks per step: 6 at 1/16, 4 at 1/16 triplet, 3 at 1/32, 8 at 1/8 triplet.
int ticksPerStep(int scale) noexcept;

// Delay of every hit of a step: odd steps move by 5.5 % of a step per shuffle unit.
int shuffleDelay(int step, int shuffle, double samplesPerStep) noexcept;

// Samples from the grace note of a flam to its main hit: 20 ms plus 4 ms per flam unit (0..7).
int flamSpacing(int flam, double sampleRate) noexcept;
} // namespace timing
} // namespace vx
