/*
 * Synthesizes the snare: trigger latches the knobs and turns them into envelope starts, decay
 * coefficients, mix weights and filter settings, and tick then runs the two pitch-kicked triangle
 * oscillators and the twice-filtered noise from those values alone. Every tick runs the same
 * chain: advance and shape both phases, filter the noise, mix each part under its envelope, decay
 * the envelopes, saturate. prepare must come before the first trigger, since the coefficients
 * depend on the rate it stores. silence zeroes the two envelopes that tick and resting test.
 */
#include "SnareDrum.h"

#include "ShaperTable.h"
#include "Tanh.h"

#include <cmath>

namespace vx
{
namespace
{
constexpr float lowFrequency = 182.0f;
constexpr float highFrequency = 331.0f;
constexpr float oscillatorDrive = 1.6f;
constexpr float lowMix = 0.75f;
constexpr float highMix = 0.5f;

constexpr float decayScaleBase = 0.316f; // scale 0.316 at decay 0, 3.16 at decay 1
constexpr float toneStart2 = 0.8f;
constexpr float pitchKick = 0.3f;
constexpr double pitchSeconds = 0.011;

constexpr float noiseBaseSeconds = 0.05f;
constexpr float noiseSnappySeconds = 0.13f;
constexpr float noiseSnappyExtraSeconds = 0.12f;
constexpr float lowNoiseBaseSeconds = 0.03f;
constexpr float lowNoiseSnappySeconds = 0.06f;
constexpr float toneBaseSeconds1 = 0.065f;
constexpr float toneSnappySeconds1 = 0.09f;
constexpr float toneBaseSeconds2 = 0.04f;
constexpr float toneSnappySeconds2 = 0.06f;

constexpr float noiseCutoffBaseHz = 5200.0f;
constexpr float noiseCutoffSnappyHz = 4500.0f;
constexpr float noiseFilterDamping = 1.5384616f; // Q 0.65
constexpr double bodyCutoffHz = 1700.0;
constexpr float bodyFilterDamping = 1.4285715f; // Q 0.7
constexpr float lowNoiseMix = 0.45f;

constexpr float bodyCut = 0.3f;
constexpr float noiseWeightPerSnappy = 1.15f;
constexpr float noiseWeightFloor = 0.15f; // snappy 0 still rattles
constexpr float outputDrive = 1.2f;

// Both oscillators' triangle shaper. The drive is the float 1.6 the shaper has always been driven with.
const ShaperTable oscillatorShape { static_cast<double>(oscillatorDrive) };

// A time constant that is not positive stops the envelope after its first sample.
float decayingCoefficient(float tauSeconds, double sampleRate) noexcept
{
    return tauSeconds > 0.0f ? timeConstantCoefficient(tauSeconds, sampleRate) : 0.0f;
}
} // namespace

void SnareDrum::prepare(double rate, Noise* source) noexcept
{
    sampleRate = rate;
    noise = source;
    // Forces the first tick after preparation to work the phase increments out again for the new
    // rate.
    incrementRatio = -1.0f;
}

void SnareDrum::trigger(float level, const Knobs& knobs) noexcept
{
    phase1 = triangleStartPhase;
    phase2 = triangleStartPhase;
    vel = level;
    tune = knobs.tune[SD];
    decay = knobs.sdDecay;
    snappy = knobs.sdSnappy;
    tuneRatio = semitoneRatio(tune);
    bodyWeight = 1.0f - bodyCut * snappy;
    // Snappy 0 gives body 1 and noise 0.15; snappy 1 gives body 0.7 and noise 1.3.
    noiseWeight = noiseWeightPerSnappy * snappy + noiseWeightFloor;

    // Decay 0.5 gives 0.316·10^0.5 ≈ 1.0, so the time constants below are then close to their
    // listed seconds.
    const float scale = decayScaleBase * std::pow(10.0f, decay);

    toneEnv1 = 1.0f;
    toneEnv2 = toneStart2;
    noiseEnvA = 1.0f;
    noiseEnvB = 1.0f;
    pitchEnv = pitchKick;

    const float s = snappy;
    // At decay 0.5 and snappy 0.5 this is about 1.0·(0.05 + 0.065 + 0.06) = 0.175 s.
    noiseCoefA = decayingCoefficient(scale * (noiseBaseSeconds + noiseSnappySeconds * s + noiseSnappyExtraSeconds * s),
                                     sampleRate);
    noiseCoefB = decayingCoefficient(scale * (lowNoiseBaseSeconds + lowNoiseSnappySeconds * s), sampleRate);
    toneCoef1 = decayingCoefficient(scale * (toneBaseSeconds1 + toneSnappySeconds1 * s), sampleRate);
    toneCoef2 = decayingCoefficient(scale * (toneBaseSeconds2 + toneSnappySeconds2 * s), sampleRate);
    pitchCoef = timeConstantCoefficient(pitchSeconds, sampleRate);

    // The noise cutoff opens from 5200 Hz at snappy 0 to 9700 Hz at snappy 1.
    noiseFilter.set(svfCoefficient(sampleRate, noiseCutoffBaseHz + noiseCutoffSnappyHz * s), noiseFilterDamping);
    bodyFilter.set(svfCoefficient(sampleRate, bodyCutoffHz), bodyFilterDamping);
}

float SnareDrum::tick() noexcept
{
    // Only these two envelopes decide silence, as in resting(), so zeroing them in silence() mutes
    // the next tick.
    if (toneEnv1 < silenceThreshold && noiseEnvA < silenceThreshold)
        return 0.0f;

    // The frequency starts 1.3 times the tuned one and falls back with an 11 ms time constant.
    const float m = tuneRatio * (1.0f + pitchEnv);
    pitchEnv *= pitchCoef;

    // Once pitchEnv no longer changes m, the two divisions are skipped for the rest of the hit.
    if (m != incrementRatio)
    {
        const float rate = static_cast<float>(sampleRate);
        incrementRatio = m;
        increment1 = lowFrequency * m / rate;
        increment2 = highFrequency * m / rate;
    }
    phase1 = advancePhase(phase1, increment1);
    phase2 = advancePhase(phase2, increment2);
    const float o1 = oscillatorShape(phase1);
    const float o2 = oscillatorShape(phase2);
    const float body = toneEnv1 * o1 * lowMix + toneEnv2 * o2 * highMix;

    noiseFilter.tick(noise != nullptr ? noise->next() : 0.0f);
    bodyFilter.tick(noiseFilter.low);
    // The main rattle is the low-passed noise high-passed again at 1.7 kHz; the plain low-passed
    // noise adds under its own, shorter envelope.
    const float rattle = noiseEnvA * bodyFilter.high + noiseFilter.low * noiseEnvB * lowNoiseMix;

    // Envelopes decay only after their values are used, so the first sample plays at the start
    // levels.
    toneEnv2 *= toneCoef2;
    noiseEnvA *= noiseCoefA;
    noiseEnvB *= noiseCoefB;
    toneEnv1 *= toneCoef1;

    return fastTanh((body * bodyWeight + rattle * noiseWeight) * vel * outputDrive);
}

void SnareDrum::silence() noexcept
{
    toneEnv1 = 0.0f;
    noiseEnvA = 0.0f;
}
} // namespace vx
