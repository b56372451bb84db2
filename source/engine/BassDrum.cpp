/*
 * Renders one bass-drum hit a sample at a time. prepare stores the rate and noise source and
 * derives both filter coefficients; it must run before trigger, which derives every per-hit
 * coefficient from sampleRate. trigger restarts the envelopes, pitch sweeps and click from the
 * knobs. Each tick sums the swept triangle and the click, decays them, and passes the sum through
 * the DC high-pass. silence cuts a hit off at once.
 */
#include "BassDrum.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
constexpr float dcCutoffHz = 16.0f;
constexpr float clickLowPassHz = 700.0f;

constexpr float decayBaseSeconds = 0.09f;
constexpr float decayRange = 66.666664f; // 0.09 s at decay 0 up to 6 s at decay 1
constexpr float decayCurve = 1.25f;
constexpr float shortestDecaySeconds = 0.001f;

constexpr float sweepDepthBase = 0.85f;
constexpr float sweepDepthPerVel = 0.3f;
constexpr float fastSweepDepth = 2.3f;
constexpr double fastSweepSeconds = 0.0075;
constexpr float slowSweepDepth = 0.45f;
constexpr double slowSweepSeconds = 0.05;

constexpr float clickPerAttack = 1.7f;
constexpr float clickFloor = 0.1f; // attack 0 still clicks
constexpr double clickEnvSeconds = 0.004;
constexpr double clickPulseSeconds = 0.0012;
constexpr float clickNoise = 0.35f;
constexpr float clickMix = 0.7f;

constexpr float toneDrive = 1.7f;
constexpr float tanhToneDrive = 0.9354091f;
} // namespace

void BassDrum::prepare(double rate, Noise* source) noexcept
{
    sampleRate = rate;
    noise = source;
    dcCoef = onePoleCoefficient(dcCutoffHz, rate);
    clickLowPassCoef = onePoleCoefficient(clickLowPassHz, rate);
}

void BassDrum::trigger(float level, const Knobs& knobs) noexcept
{
    ampEnv = 1.0f;
    vel = level;
    tune = knobs.tune[BD];
    attack = knobs.bdAttack;
    decay = knobs.bdDecay;
    tunedFrequency = baseFrequency * semitoneRatio(tune);

    // Decay 0.5 gives 0.5^1.25 ≈ 0.42 and 66.67^0.42 ≈ 5.85, so about 0.53 s.
    float decaySeconds = decayBaseSeconds * std::pow(decayRange, std::pow(decay, decayCurve));
    // The test is negated so that a NaN, as from a negative decay knob, also falls to the floor.
    if (!(decaySeconds > shortestDecaySeconds))
        decaySeconds = shortestDecaySeconds;
    ampCoef = sixtyDbCoefficient(decaySeconds, sampleRate);

    phase = triangleStartPhase;

    // At level 1 the depth is 1.15, so the sweeps start at 2.645 and 0.5175 and the pitch at about
    // 4.16 times the tuned frequency, near 204 Hz untuned.
    const float depth = sweepDepthBase + sweepDepthPerVel * vel;
    fastSweep = fastSweepDepth * depth;
    fastSweepCoef = timeConstantCoefficient(fastSweepSeconds, sampleRate);
    slowSweep = slowSweepDepth * depth;
    slowSweepCoef = timeConstantCoefficient(slowSweepSeconds, sampleRate);

    clickEnv = clickPerAttack * attack + clickFloor;
    clickCoef = timeConstantCoefficient(clickEnvSeconds, sampleRate);
    // The count is truncated: 0.0012 × 48000 = 57.6 gives 57 samples of a full-scale pulse.
    clickSamples = static_cast<std::int32_t>(clickPulseSeconds * sampleRate);
}

float BassDrum::tick() noexcept
{
    float s = 0.0f;
    if (ampEnv >= silenceThreshold || clickEnv >= silenceThreshold)
    {
        const float frequency = tunedFrequency * (1.0f + fastSweep + slowSweep);
        phase = advancePhase(phase, frequency / static_cast<float>(sampleRate));
        fastSweep *= fastSweepCoef;
        slowSweep *= slowSweepCoef;

        const float tone = triangleShape(phase, toneDrive, tanhToneDrive);

        float x = 0.0f;
        if (clickSamples > 0)
        {
            x = 1.0f;
            --clickSamples;
        }
        // Without a noise source the click is the bare pulse. The click is x minus its 700 Hz
        // low-pass, and only its positive part is kept.
        if (noise != nullptr)
            x += clickNoise * noise->next();
        // The noise makes the click's sign random.
        const float click = atLeastZero(x - onePoleStep(clickLowPassState, x, clickLowPassCoef));

        // Each envelope scales this sample before it decays, so the first sample of a hit plays at
        // full envelope.
        s = (tone * ampEnv + click * clickEnv * clickMix) * vel;
        ampEnv *= ampCoef;
        clickEnv *= clickCoef;
    }
    // The high-pass keeps running on silence so the output settles instead of stepping to zero.
    return s - onePoleStep(dcState, s, dcCoef);
}

void BassDrum::silence() noexcept
{
    // Zeroing dcState as well lets resting() turn true at once instead of after the high-pass
    // settles.
    ampEnv = 0.0f;
    clickEnv = 0.0f;
    dcState = 0.0f;
    clickSamples = 0;
}
} // namespace vx
