#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vx
{
// A song: the pattern played in each measure. Bytes at and above length are ignored and may be stale.
struct Track
{
    static constexpr int maxMeasures = 896;

    std::array<std::atomic<std::uint8_t>, maxMeasures> measures {};
    std::atomic<std::int32_t> length { 0 };

    void clear() noexcept;
    int size() const noexcept; // length in 0..896
    // The pattern of measure m (limited to the track's storage); a stored value above the last pattern reads as it.
    int patternAt(int m) const noexcept;
};
} // namespace vx
