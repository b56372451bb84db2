#include "Hits.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
// A level of 0.9 plays at unity gain; the gain stops growing at 2.5 times that level.
constexpr float unityLevel = 0.9f;
constexpr float maxLevelRatio = 2.5f;
constexpr float maxBaseGain = maxLevelRatio * maxLevelRatio;

constexpr float silenceDecibels = -100.0f;

constexpr float accentLevelBoost = 0.4f; // at full total accent: ×1.4
constexpr float accentDecibels = 15.0f;  // at full total accent: +15 dB
} // namespace

float baseGain(float level) noexcept
{
    const float c = level / unityLevel;
    // A level that is not a number counts as below zero.
    if (!(c >= 0.0f))
        return 0.0f;
    if (c > maxLevelRatio)
        return maxBaseGain;
    return c * c;
}

float dbToGain(float decibels) noexcept
{
    return decibels > silenceDecibels ? std::pow(10.0f, decibels / 20.0f) : 0.0f;
}

Ev makeHit(int pos, int inst, float level, bool accent, float totalAccent) noexcept
{
    const float base = baseGain(level);
    if (!accent)
        return Ev { pos, inst, level, base };
    const float a = std::isnan(totalAccent) ? 0.0f : std::clamp(totalAccent, 0.0f, 1.0f);
    return Ev { pos, inst, level * (1.0f + accentLevelBoost * a), base * dbToGain(accentDecibels * a) };
}

void sortEvents(Ev* events, int count) noexcept
{
    for (int i = 1; i < count; ++i)
    {
        const Ev moving = events[i];
        int j = i;
        // Strictly greater: an equal pos stops the move, which keeps insertion order.
        for (; j > 0 && events[j - 1].pos > moving.pos; --j)
            events[j] = events[j - 1];
        events[j] = moving;
    }
}
} // namespace vx
