#pragma once

#include "Knobs.h"
#include "Svf.h"

namespace vx
{
// Instrument 5: two highly resonant band-passes at 480 Hz and 1720 Hz rung by a
// few-sample burst, with the low end removed and the result saturated. It draws no noise.
struct RimShot
{
    double sampleRate = 48000.0;
    SVF lowResonator;
    SVF highResonator;
    float highPassCoef = 0.0f;
    float highPassState = 0.0f;
    float excitation = 0.0f;
    float vel = 0.0f;
    float tune = 0.0f;

    void prepare(double rate) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    // Runs every sample, idle or not, so the resonators ring out.
    float tick() noexcept;
    void silence() noexcept;
};
} // namespace vx
