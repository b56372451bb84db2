/*
 * Maps a pattern's scale and a tempo to step lengths, MIDI ticks per step, shuffle delays and flam
 * spacings. Every scale, flam amount or tempo outside its range is clamped first.
 */
#include "StepTiming.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx::timing
{
namespace
{
// Indexed by scale 0..3.
constexpr std::array<double, 4> stepsPerQuarterOfScale { 4.0, 6.0, 8.0, 3.0 };
constexpr int flamBaseMs = 20;
constexpr int flamMsPerUnit = 4;
constexpr int maxFlam = 7;
constexpr double secondsPerMs = 0.001;
constexpr double secondsPerMinute = 60.0;

int scaleIndex(int scale) noexcept
{
    return std::clamp(scale, 0, static_cast<int>(stepsPerQuarterOfScale.size()) - 1);
}
} // namespace

double stepsPerQuarter(int scale) noexcept
{
    return stepsPerQuarterOfScale[static_cast<std::size_t>(scaleIndex(scale))];
}

int wholeStepsPerQuarter(int scale) noexcept
{
    return static_cast<int>(stepsPerQuarter(scale));
}

double secondsPerQuarter(double bpm) noexcept
{
    // NaN fails both comparisons and so falls through to the minimum tempo.
    if (bpm > maxClockBpm)
        return secondsPerMinute / maxClockBpm;
    if (bpm >= minClockBpm)
        return secondsPerMinute / bpm;
    return secondsPerMinute / minClockBpm;
}

int ticksPerStep(int scale) noexcept
{
    // 24 / 4 gives 6 ticks at scale 0; the result is at least 1.
    return std::max(1, static_cast<int>(std::lround(midiTicksPerQuarter / stepsPerQuarter(scale))));
}

int shuffleDelay(int step, int shuffle, double samplesPerStep) noexcept
{
    if (step % 2 == 0 || shuffle <= 0)
        return 0;
    // Shuffle 2 at 6000 samples per step delays odd steps by 2 × 0.055 × 6000 = 660 samples.
    return static_cast<int>(shuffle * shufflePerUnit * samplesPerStep);
}

int flamSpacing(int flam, double sampleRate) noexcept
{
    // Flam 3 at 48000 Hz gives (12 + 20) ms, which is 1536 samples.
    return static_cast<int>((flamMsPerUnit * std::clamp(flam, 0, maxFlam) + flamBaseMs) * secondsPerMs * sampleRate);
}
} // namespace vx::timing
