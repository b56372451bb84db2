#include "RimShot.h"

#include "Envelope.h"

#include "Tanh.h"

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
    ringOut.restart(ring);
}

void RimShot::trigger(float level, const Knobs& knobs) noexcept
{
    ring.excitation = 1.0f;
    vel = level;
    tune = knobs.tune[RS];
    const float r = semitoneRatio(tune);
    ring.lowResonator.set(svfCoefficient(sampleRate, lowResonanceHz * r), lowResonanceDamping);
    ring.highResonator.set(svfCoefficient(sampleRate, highResonanceHz * r), highResonanceDamping);
    ringOut.restart(ring);
}

float RimShot::tick() noexcept
{
    ringOut.tick(ring,
                 [this](Ring& r)
                 {
                     const float x = r.excitation;
                     r.lowResonator.tick(x);
                     r.highResonator.tick(x);
                     const float t = lowMix * r.lowResonator.band + highMix * r.highResonator.band;
                     const float h = t - onePoleStep(r.highPassState, t, highPassCoef);
                     r.excitation *= excitationFall;
                     r.output = fastTanh(h * vel * outputDrive);
                 });
    return ring.output;
}

void RimShot::silence() noexcept
{
    ring.excitation = 0.0f;
    ring.lowResonator.ic1eq = 0.0f;
    ring.lowResonator.ic2eq = 0.0f;
    ring.highResonator.ic1eq = 0.0f;
    ring.highResonator.ic2eq = 0.0f;
    ringOut.restart(ring);
}
} // namespace vx
