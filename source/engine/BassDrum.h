#pragma once

#include "Envelope.h"
#include "Knobs.h"
#include "Noise.h"

#include <cstdint>

namespace vx
{
// Instrument 0: a shaped triangle at 49 Hz whose pitch falls from about four times
// that through two exponential sweeps, plus a short noisy click, all behind a 16 Hz high-pass.
struct BassDrum
{
    static constexpr float baseFrequency = 49.0f;

    double sampleRate = 48000.0;
    float phase = triangleStartPhase;
    float ampEnv = 0.0f;
    float ampCoef = 0.0f;
    float fastSweep = 0.0f;
    float fastSweepCoef = 0.0f;
    float slowSweep = 0.0f;
    float slowSweepCoef = 0.0f;
    float clickEnv = 0.0f;
    float clickCoef = 0.0f;
    float vel = 0.0f;
    float tune = 0.0f;
    float attack = 0.5f;
    float decay = 0.5f;
    std::int32_t clickSamples = 0;
    float dcCoef = 0.0f;
    float dcState = 0.0f;
    float clickLowPassCoef = 0.0f;
    float clickLowPassState = 0.0f;
    Noise* noise = nullptr;
    // 49·2^(tune/12), fixed while a hit sounds.
    float tunedFrequency = baseFrequency;

    void prepare(double rate, Noise* source) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    float tick() noexcept;
    void silence() noexcept;
    // Both envelopes silent and the high-pass settled at zero: ticking changes nothing and returns 0.
    bool resting() const noexcept
    {
        return ampEnv < silenceThreshold && clickEnv < silenceThreshold && dcState == 0.0f;
    }
};
} // namespace vx
