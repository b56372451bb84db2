/*
 * Maps an incoming note velocity to the level the input handler plays the hit at.
 */
#include "MidiInput.h"

namespace vx
{
namespace
{
constexpr double softestLevel = 0.55;
constexpr double velocityRange = 0.45;
constexpr double maxVelocity = 127.0;
constexpr double unaccentedScale = 0.72 / 0.79;
} // namespace

float noteLevel(int velocity, int accVel) noexcept
{
    const int v = std::clamp(velocity, 1, midibyte::maxData);
    // Velocity 127 gives 1.0. Velocity 64 gives about 0.777, which becomes about 0.708 when accVel
    // is 100.
    double level = v * velocityRange / maxVelocity + softestLevel;
    if (v < accVel)
        level *= unaccentedScale;
    return static_cast<float>(level);
}
} // namespace vx
