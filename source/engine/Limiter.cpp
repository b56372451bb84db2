#include "Limiter.h"

#include "SampleRate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx
{
namespace
{
constexpr double windowSeconds = 0.0013;
constexpr std::int32_t minWindow = 8;
constexpr float releaseSeconds = 0.08f;
} // namespace

void Limiter::prepare(double sampleRate)
{
    const double rate = clampSampleRate(sampleRate);
    windowSize = std::max(minWindow, static_cast<std::int32_t>(std::lround(windowSeconds * rate)));
    const auto w = static_cast<std::size_t>(windowSize);
    delay.assign(2 * w, 0.0f);
    required.assign(w, 1.0f);
    smoothed.assign(w, 1.0f);
    position = 0;
    below = 0;
    reduced = 0;
    sum = static_cast<double>(windowSize);
    gain = 1.0f;
    release = 1.0f - std::exp(-1.0f / (static_cast<float>(rate) * releaseSeconds));
}

float Limiter::smallestRequired() const noexcept
{
    // Four running minima side by side, so that the comparisons do not wait on one another; the smallest of a set
    // is the same in any order (the entries are never -0 or not a number).
    std::array<float, 4> smallest { 1.0f, 1.0f, 1.0f, 1.0f };
    const std::size_t n = required.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t k = 0; k < 4; ++k)
            smallest[k] = std::min(smallest[k], required[i + k]);
    for (; i < n; ++i)
        smallest[0] = std::min(smallest[0], required[i]);
    return std::min(std::min(smallest[0], smallest[1]), std::min(smallest[2], smallest[3]));
}

bool Limiter::transparent() const noexcept
{
    // Nothing in the window needs a reduction, every averaged gain is 1 and so is the gain itself: a sample at or
    // below the ceiling then leaves the running sum as it is and the applied gain at exactly 1.
    return gain == 1.0f && below == 0 && reduced == 0 && sum + 1.0 - 1.0 == sum &&
           static_cast<float>(sum / windowSize) == 1.0f;
}

int Limiter::passThrough(float* left, float* right, int from, int numSamples) noexcept
{
    int j = from;
    for (; j < numSamples; ++j)
    {
        const float l = left[j];
        const float r = right != nullptr ? right[j] : l;
        if (!(std::max(std::fabs(l), std::fabs(r)) <= ceiling))
            break;
        const auto p = static_cast<std::size_t>(position);
        delay[2 * p] = l;
        delay[2 * p + 1] = r;
        if (++position == windowSize)
            position = 0;
        const auto out = static_cast<std::size_t>(position);
        left[j] = delay[2 * out];
        if (right != nullptr)
            right[j] = delay[2 * out + 1];
    }
    return j;
}

int Limiter::limit(float* left, float* right, int from, int numSamples) noexcept
{
    int j = from;
    do
    {
        const float l = left[j];
        const float r = right != nullptr ? right[j] : l;
        const auto p = static_cast<std::size_t>(position);

        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float need = peak > ceiling ? ceiling / peak : 1.0f;
        below += (need < 1.0f ? 1 : 0) - (required[p] < 1.0f ? 1 : 0);
        required[p] = need;

        // While nothing in the window is loud the scan is skipped: quiet signals cost a few operations.
        const float m = below > 0 ? smallestRequired() : 1.0f;
        gain = std::min(gain + (1.0f - gain) * release, m);

        sum = sum + gain - smoothed[p];
        reduced += (gain < 1.0f ? 1 : 0) - (smoothed[p] < 1.0f ? 1 : 0);
        smoothed[p] = gain;

        delay[2 * p] = l;
        delay[2 * p + 1] = r;
        if (++position == windowSize)
            position = 0;

        // The gain averaged over the window ramps a reduction in, at full depth as the loud sample leaves.
        const auto a = static_cast<float>(sum / windowSize);
        const auto out = static_cast<std::size_t>(position);
        left[j] = delay[2 * out] * a;
        if (right != nullptr)
            right[j] = delay[2 * out + 1] * a;
        ++j;
    } while (j < numSamples && !transparent());
    return j;
}

void Limiter::process(float* left, float* right, int numSamples) noexcept
{
    if (windowSize == 0)
        return;
    for (int j = 0; j < numSamples;)
    {
        if (transparent())
            j = passThrough(left, right, j, numSamples);
        if (j < numSamples)
            j = limit(left, right, j, numSamples);
    }
}
} // namespace vx
