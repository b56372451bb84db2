#include "RimShot.h"

#include "Envelope.h"

#include <cmath>

namespace vx
{
namespace
{
constexpr float highPassHz = 300.0f;
constexpr float lowResonanceHz = 480.0f;
constexpr float lowResonanceDamping = 0.11111111f; // Q 9
constexpr float highResonanceHz = 1720.0f;
constexpr float highResonanceDamping = 0.071428575f; // Q 14
constexpr float lowMix = 1.4f;
constexpr float highMix = 1.8f;
constexpr float excitationFall = 0.35f; // 1, 0.35, 0.1225, ...
constexpr float outputDrive = 2.2f;
} // namespace

void RimShot::prepare(double rate) noexcept
{
    sampleRate = rate;
    highPassCoef = onePoleCoefficient(highPassHz, rate);
}

void RimShot::trigger(float level, const Knobs& knobs) noexcept
{
    excitation = 1.0f;
    vel = level;
    tune = knobs.tune[RS];
    const float r = semitoneRatio(tune);
    lowResonator.g = svfCoefficient(sampleRate, lowResonanceHz * r);
    lowResonator.k = lowResonanceDamping;
    highResonator.g = svfCoefficient(sampleRate, highResonanceHz * r);
    highResonator.k = highResonanceDamping;
}

float RimShot::tick() noexcept
{
    const float x = excitation;
    lowResonator.tick(x);
    highResonator.tick(x);
    const float t = lowMix * lowResonator.band + highMix * highResonator.band;
    const float h = t - onePoleStep(highPassState, t, highPassCoef);
    excitation *= excitationFall;
    return std::tanh(h * vel * outputDrive);
}

void RimShot::silence() noexcept
{
    excitation = 0.0f;
    lowResonator.ic1eq = 0.0f;
    lowResonator.ic2eq = 0.0f;
    highResonator.ic1eq = 0.0f;
    highResonator.ic2eq = 0.0f;
}
} // namespace vx
