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

    constexpr Noise() noexcept { setSteps(defaultSteps); }

    // Register steps per draw (at least one).
    constexpr void setSteps(std::int32_t n) noexcept
    {
        stepCount = n > 1 ? n : 1;
        wholeStrides = (stepCount - 1) / maxStride;
        lastStride = stepCount - wholeStrides * maxStride;
        highShift = 31 - lastStride;
        lowShift = 28 - lastStride;
        freshMask = (1u << lastStride) - 1u;
    }
    constexpr std::int32_t steps() const noexcept { return stepCount; }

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

    // The register steps on as advance would take it, with the shifts of the last stride worked out beforehand.
    // +1 or -1 from its low bit, formed without a branch: the bit is as good as random, so a branch on it would be
    // mispredicted every other draw.
    float next() noexcept
    {
        std::uint32_t s = state;
        for (std::int32_t i = 0; i < wholeStrides; ++i)
            s = stride(s, maxStride);
        const std::uint32_t fresh = ((s >> highShift) ^ (s >> lowShift)) & freshMask;
        state = ((s << lastStride) | fresh) & mask31;
        return static_cast<float>(static_cast<std::int32_t>(state & 1u) * 2 - 1);
    }

    // About 300 000 register steps per second at any rate.
    static std::int32_t stepsFor(double sampleRate) noexcept;

private:
    static constexpr std::int32_t defaultSteps = 6; // 48 kHz
    std::int32_t stepCount = defaultSteps;
    std::int32_t wholeStrides = 0; // strides of maxStride before the last
    std::int32_t lastStride = defaultSteps;
    std::int32_t highShift = 0; // 31 - lastStride: tap 30 of the steps the last stride takes
    std::int32_t lowShift = 0;  // 28 - lastStride: tap 27
    std::uint32_t freshMask = 0;
};
} // namespace vx
