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

    // Up to this many steps are taken at once: the new bit of every one of them still comes from taps 30 and 27
    // of the register as it was before the first.
    static constexpr std::int32_t maxStride = 28;

    // The register k steps on, for k from 1 to maxStride.
    static std::uint32_t stride(std::uint32_t s, std::int32_t k) noexcept
    {
        const std::uint32_t fresh = ((s >> (31 - k)) ^ (s >> (28 - k))) & ((1u << k) - 1u);
        return ((s << k) | fresh) & mask31;
    }

    // The register n steps on, the same as n calls of step; at the usual rates one stride.
    static std::uint32_t advance(std::uint32_t s, std::int32_t n) noexcept
    {
        for (; n > maxStride; n -= maxStride)
            s = stride(s, maxStride);
        return n > 0 ? stride(s, n) : s;
    }

    float next() noexcept
    {
        state = advance(state, steps);
        return (state & 1u) != 0 ? 1.0f : -1.0f;
    }

    // About 300 000 register steps per second at any rate.
    static std::int32_t stepsFor(double sampleRate) noexcept;
};
} // namespace vx
