#pragma once

#include "Knobs.h"
#include "RingOut.h"
#include "Svf.h"

namespace vx
{
// Instrument 5: two highly resonant band-passes at 480 Hz and 1720 Hz rung by a
// few-sample burst, with the low end removed and the result saturated. It draws no noise.
struct RimShot
{
    // Everything a tick reads and writes; between hits it runs on by itself.
    struct Ring
    {
        SVF lowResonator;
        SVF highResonator;
        float highPassState = 0.0f;
        float excitation = 0.0f;
        float output = 0.0f; // the last tick's sample

        bool operator==(const Ring&) const = default;
    };

    double sampleRate = 48000.0;
    Ring ring;
    float highPassCoef = 0.0f;
    float vel = 0.0f;
    float tune = 0.0f;
    RingOut<Ring> ringOut { ring };

    void prepare(double rate) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    // Runs every sample, idle or not, so the resonators ring out.
    float tick() noexcept;
    void silence() noexcept;

    // Every further tick returns the last sample again, until the next hit, preparation or silence.
    bool resting() const noexcept
    {
        return ringOut.steady(ring, [](const Ring& r) { return r.output; });
    }
    // The effect of that many ticks while resting.
    void skip(int ticks) noexcept { ringOut.skip(ticks); }
};
} // namespace vx
