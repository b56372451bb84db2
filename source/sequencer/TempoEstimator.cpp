/*
 * Turns MIDI clock tick times into a tempo. A gap close to the stored one nudges it, while a
 * larger jump replaces it.
 */
#include "TempoEstimator.h"

#include "StepTiming.h"

#include <algorithm>
#include <cmath>

namespace vx
{
std::optional<double> TempoEstimator::tick(double time, double sampleRate) noexcept
{
    std::optional<double> bpm;
    // The first tick, or a time that does not advance, gives no tempo but is still remembered.
    if (lastTime >= 0.0 && time > lastTime)
    {
        const double gap = time - lastTime;
        if (stored > 0.0 && std::abs(gap - stored) <= jumpFraction * stored)
            stored = stored + smoothing * (gap - stored);
        else
            stored = gap;
        constexpr double secondsPerMinute = 60.0;
        // At 48000 Hz a 1000-sample gap gives 60 × 48000 / (24 × 1000) = 120 BPM.
        bpm = std::clamp(secondsPerMinute * sampleRate / (timing::midiTicksPerQuarter * stored),
                         static_cast<double>(timing::minTempo), static_cast<double>(timing::maxTempo));
    }
    lastTime = time;
    return bpm;
}

void TempoEstimator::reset() noexcept
{
    lastTime = none;
    stored = 0.0;
}
} // namespace vx
