/*
 * The rim-shot voice: trigger restarts a decaying excitation burst and retunes both resonators,
 * and tick runs the resonators, the high-pass and the saturation on the shared Ring state. Every
 * outside change (prepare, trigger, silence) goes through ringOut.change, so a flipped state is
 * brought up to date first and the search for a one- or two-tick loop starts over.
 */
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
// The burst shrinks by this factor each tick, so it feeds the resonators for only a few samples.
constexpr float excitationFall = 0.35f; // 1, 0.35, 0.1225, ...
constexpr float outputDrive = 2.2f;
} // namespace

void RimShot::prepare(double rate) noexcept
{
    sampleRate = rate;
    highPassCoef = onePoleCoefficient(highPassHz, rate);
    // Ticks at the new rate compute something else: a ring-out loop has to be found anew.
    ringOut.change(ring, [](Ring&) {});
}

void RimShot::trigger(float level, const Knobs& knobs) noexcept
{
    vel = level;
    tune = knobs.tune[RS];
    // The tune knob's semitone ratio scales both resonance frequencies alike, keeping their
    // spacing.
    const float r = semitoneRatio(tune);
    ringOut.change(ring,
                   [&](Ring& now)
                   {
                       now.excitation = 1.0f;
                       now.lowResonator.set(svfCoefficient(sampleRate, lowResonanceHz * r), lowResonanceDamping);
                       now.highResonator.set(svfCoefficient(sampleRate, highResonanceHz * r), highResonanceDamping);
                   });
}

float RimShot::tick() noexcept
{
    return ringOut
        .tick(ring,
              [this](Ring& r)
              {
                  const float x = r.excitation;
                  r.lowResonator.tick(x);
                  r.highResonator.tick(x);
                  const float t = lowMix * r.lowResonator.band + highMix * r.highResonator.band;
                  // Subtracting the one-pole low-pass from its input leaves the 300 Hz high-pass.
                  const float h = t - onePoleStep(r.highPassState, t, highPassCoef);
                  r.excitation *= excitationFall;
                  r.output = fastTanh(h * vel * outputDrive);
              })
        .output;
}

void RimShot::silence() noexcept
{
    ringOut.change(ring,
                   [](Ring& now)
                   {
                       now.excitation = 0.0f;
                       // Only the resonators' integrators are cleared; the high-pass state and the
                       // last output fade over the following ticks.
                       now.lowResonator.ic1eq = 0.0f;
                       now.lowResonator.ic2eq = 0.0f;
                       now.highResonator.ic1eq = 0.0f;
                       now.highResonator.ic2eq = 0.0f;
                   });
}
} // namespace vx
