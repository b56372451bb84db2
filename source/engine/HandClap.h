#pragma once

#include "Knobs.h"
#include "Noise.h"
#include "Svf.h"

#include <cstdint>

namespace vx
{
// Instrument 6: band-passed noise in four quick bursts 10.5 ms apart; the last one opens
// a 110 ms reverberant tail.
struct HandClap
{
    static constexpr std::int32_t lastBurst = 3;

    double sampleRate = 48000.0;
    SVF clapFilter;
    std::int32_t count = 0;
    float burstEnv = 0.0f;
    float burstCoef = 0.0f;
    float tailEnv = 0.0f;
    float tailCoef = 0.0f;
    float vel = 0.0f; // 0 while idle
    float tune = 0.0f;
    std::int32_t burstIndex = 0;
    std::int32_t spacing = 0;
    Noise* noise = nullptr;

    void prepare(double rate, Noise* source) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    float tick() noexcept;
    void silence() noexcept;
    // Ticking changes nothing and returns 0.
    bool resting() const noexcept { return vel <= 0.0f; }
};
} // namespace vx
