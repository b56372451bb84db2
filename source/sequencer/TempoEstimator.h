#pragma once

#include <optional>

namespace vx
{
// Follows the tempo of incoming MIDI clock from the times of its ticks. Small wobbles are smoothed, a change of
// more than half the interval is taken over at once.
class TempoEstimator
{
public:
    // A tick at an absolute sample time; returns the tempo, limited to the tempo knob's range, once an
    // interval is known. A tick that is not later
    // than the previous one is left out of the estimate.
    std::optional<double> tick(double time, double sampleRate) noexcept;
    void reset() noexcept;

    double interval() const noexcept { return stored; }

private:
    static constexpr double none = -1.0;
    static constexpr double jumpFraction = 0.5;
    static constexpr double smoothing = 0.1;

    double lastTime = none;
    double stored = 0.0; // samples per tick, 0 = none yet
};
} // namespace vx
