#pragma once

#include "Instruments.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vx
{
// One pattern of up to 16 steps. Every word is its own atomic: the panel edits while the audio thread plays and
// records taps, and a step may see part of an edit that spans several words.
struct Pattern
{
    static constexpr int maxSteps = 16;
    static constexpr int defaultFlam = 3; // FLAM 4, 32 ms

    // Values of set(): off, on, and on at the strong level.
    static constexpr int stepOff = 0;
    static constexpr int stepOn = 1;
    static constexpr int stepStrong = 2;

    std::array<std::atomic<std::uint32_t>, numRows> rows {};   // bit s: the row sounds (row 11: accents) on step s
    std::array<std::atomic<std::uint32_t>, numRows> strong {}; // bit s: that hit plays at the strong level
    std::atomic<std::uint32_t> flamSteps { 0 };
    std::atomic<std::int32_t> lastStep { maxSteps };
    std::atomic<std::int32_t> scale { 0 };   // 0 = 1/16, 1 = 1/16 triplet, 2 = 1/32, 3 = 1/8 triplet
    std::atomic<std::int32_t> shuffle { 0 }; // SHUFFLE 1..7 is 0..6
    std::atomic<std::int32_t> flam { defaultFlam };

    // Value 0 or below clears the step and its strong bit, 2 sets both, any other value sets the step as a normal
    // hit. Each mask changes by one atomic read-modify-write, so a concurrent edit by the other thread is kept.
    // A row or step outside the pattern is ignored.
    void set(int row, int step, int value) noexcept;
    void clear() noexcept;
    void copyFrom(const Pattern& source) noexcept;

    // What playback reads, limited to what the rest of the machine can use whatever was stored.
    int length() const noexcept;        // lastStep in 1..16
    int scaleIndex() const noexcept;    // 0..3
    int shuffleAmount() const noexcept; // 0..6
    int flamIndex() const noexcept;     // 0..7

    static bool has(std::uint32_t mask, int step) noexcept { return ((mask >> step) & 1u) != 0; }
};
} // namespace vx
