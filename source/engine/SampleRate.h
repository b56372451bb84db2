#pragma once

#include <algorithm>
#include <cmath>

namespace vx
{
// Hosts run between 8 kHz and 384 kHz; a rate far outside that (or not a number) is pulled into a
// range where every rate-derived coefficient stays finite and the limiter's delay stays small.
inline constexpr double minSampleRate = 1000.0;
inline constexpr double maxSampleRate = 1536000.0;

inline double clampSampleRate(double sampleRate) noexcept
{
    return std::isnan(sampleRate) ? minSampleRate : std::clamp(sampleRate, minSampleRate, maxSampleRate);
}
} // namespace vx
