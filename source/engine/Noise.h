#pragma once

#include <cstdint>

namespace vx
{
// The one noise register shared by the voices; every draw advances it, so the
// voices consume one common sequence in the order the renderer ticks them.
struct Noise
{
    static constexpr std::uint32_t initialState = 0x01234567u;
    static constexpr std::uint32_t mask31 = 0x7FFFFFFFu;

    std::uint32_t state = initialState;
    std::int32_t steps = 6;

    static std::uint32_t step(std::uint32_t s) noexcept { return ((s << 1) | (((s >> 30) ^ (s >> 27)) & 1u)) & mask31; }

    float next() noexcept
    {
        for (std::int32_t i = 0; i < steps; ++i)
            state = step(state);
        return (state & 1u) != 0 ? 1.0f : -1.0f;
    }

    // About 300 000 register steps per second at any rate.
    static std::int32_t stepsFor(double sampleRate) noexcept;
};
} // namespace vx
