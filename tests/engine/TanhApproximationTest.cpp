// The voices saturate through vx::fastTanh. Here each voice runs side by side with a copy of itself ticked by the
// exact computation over whole hits, and the two may differ by at most 1e-6 of full scale. Exact means tanh
// rounded correctly to single precision (worked out in double precision): the library's single-precision tanh is
// itself off by a rounding step for some arguments, and the bass drum's 16 Hz high-pass turns any such step into
// float rounding noise of up to about 1e-6 at 96 kHz, so it is no yardstick at this level.

#include "BassDrum.h"
#include "Denormals.h"
#include "HandClap.h"
#include "RimShot.h"
#include "SnareDrum.h"
#include "Tanh.h"
#include "Tom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

namespace
{
constexpr double fullScaleTolerance = 1e-6;

float exactTanh(float x)
{
    return static_cast<float>(std::tanh(static_cast<double>(x)));
}

// The voices' per-sample steps written out with the exact tanh; everything else as the voices compute it.
float exactTick(vx::BassDrum& v)
{
    float s = 0.0f;
    if (v.ampEnv >= vx::silenceThreshold || v.clickEnv >= vx::silenceThreshold)
    {
        const float frequency = v.tunedFrequency * (1.0f + v.fastSweep + v.slowSweep);
        v.phase = vx::advancePhase(v.phase, frequency / static_cast<float>(v.sampleRate));
        v.fastSweep *= v.fastSweepCoef;
        v.slowSweep *= v.slowSweepCoef;
        const float tone = exactTanh(vx::triangle(v.phase) * 1.7f) / 0.9354091f;
        float x = 0.0f;
        if (v.clickSamples > 0)
        {
            x = 1.0f;
            --v.clickSamples;
        }
        if (v.noise != nullptr)
            x += 0.35f * v.noise->next();
        const float click = std::max(x - vx::onePoleStep(v.clickLowPassState, x, v.clickLowPassCoef), 0.0f);
        s = (tone * v.ampEnv + click * v.clickEnv * 0.7f) * v.vel;
        v.ampEnv *= v.ampCoef;
        v.clickEnv *= v.clickCoef;
    }
    return s - vx::onePoleStep(v.dcState, s, v.dcCoef);
}

float exactTick(vx::SnareDrum& v)
{
    if (v.toneEnv1 < vx::silenceThreshold && v.noiseEnvA < vx::silenceThreshold)
        return 0.0f;
    const float m = v.tuneRatio * (1.0f + v.pitchEnv);
    v.pitchEnv *= v.pitchCoef;
    const float rate = static_cast<float>(v.sampleRate);
    v.phase1 = vx::advancePhase(v.phase1, 182.0f * m / rate);
    v.phase2 = vx::advancePhase(v.phase2, 331.0f * m / rate);
    const float o1 = exactTanh(vx::triangle(v.phase1) * 1.6f) / 0.9216685f;
    const float o2 = exactTanh(vx::triangle(v.phase2) * 1.6f) / 0.9216685f;
    const float body = v.toneEnv1 * o1 * 0.75f + v.toneEnv2 * o2 * 0.5f;
    v.noiseFilter.tick(v.noise != nullptr ? v.noise->next() : 0.0f);
    v.bodyFilter.tick(v.noiseFilter.low);
    const float rattle = v.noiseEnvA * v.bodyFilter.high + v.noiseFilter.low * v.noiseEnvB * 0.45f;
    v.toneEnv2 *= v.toneCoef2;
    v.noiseEnvA *= v.noiseCoefA;
    v.noiseEnvB *= v.noiseCoefB;
    v.toneEnv1 *= v.toneCoef1;
    return exactTanh((body * v.bodyWeight + rattle * v.noiseWeight) * v.vel * 1.2f);
}

float exactTick(vx::Tom& v)
{
    if (v.ampEnv < vx::silenceThreshold)
        return 0.0f;
    v.phase = vx::advancePhase(v.phase, v.tunedFrequency * (1.0f + v.pitchEnv) / static_cast<float>(v.sampleRate));
    v.pitchEnv *= v.pitchCoef;
    const float drive = 1.5f + v.driveEnv;
    const float wave = exactTanh(vx::triangle(v.phase) * drive) / exactTanh(drive);
    v.driveEnv *= v.driveCoef;
    const float n = v.noise != nullptr ? v.noise->next() : 0.0f;
    const float e = v.ampEnv;
    v.ampEnv *= v.ampCoef;
    v.noiseFilter.tick(n);
    const float y = exactTanh((wave * e + v.noiseFilter.band * v.noiseEnv * 0.6f) * v.vel * 1.25f);
    v.noiseEnv *= v.noiseCoef;
    return y;
}

float exactTick(vx::RimShot& v)
{
    auto& r = v.ring;
    const float x = r.excitation;
    r.lowResonator.tick(x);
    r.highResonator.tick(x);
    const float t = 1.4f * r.lowResonator.band + 1.8f * r.highResonator.band;
    const float h = t - vx::onePoleStep(r.highPassState, t, v.highPassCoef);
    r.excitation *= 0.35f;
    return exactTanh(h * v.vel * 2.2f);
}

float exactTick(vx::HandClap& v)
{
    if (v.vel <= 0.0f)
        return 0.0f;
    ++v.count;
    if (v.count >= v.spacing && v.burstIndex < vx::HandClap::lastBurst)
    {
        ++v.burstIndex;
        v.count = 0;
        v.burstEnv = 1.0f;
        if (v.burstIndex == vx::HandClap::lastBurst)
            v.tailEnv = 0.8f;
    }
    v.clapFilter.tick(v.noise != nullptr ? v.noise->next() : 0.0f);
    const float a = v.burstEnv + 0.55f * v.tailEnv;
    v.burstEnv *= v.burstCoef;
    v.tailEnv *= v.tailCoef;
    if (v.burstIndex == vx::HandClap::lastBurst && v.burstEnv < vx::silenceThreshold &&
        v.tailEnv < vx::silenceThreshold)
    {
        v.vel = 0.0f;
        return 0.0f;
    }
    return exactTanh(a * v.clapFilter.band * v.vel * 3.0f);
}

void prepare(vx::RimShot& v, double rate, vx::Noise*)
{
    v.prepare(rate);
}

template <typename Voice> void prepare(Voice& v, double rate, vx::Noise* noise)
{
    v.prepare(rate, noise);
}

// Long enough for the longest hit (a 6 s bass drum) and the ring-out after it.
constexpr double longestHitSeconds = 12.0;

// The largest difference between the voice and its exact copy over one hit, until the voice rests.
template <typename Voice>
double worstDeviation(Voice voice, double rate, float vel, const vx::Knobs& knobs, std::string& where)
{
    vx::Noise noise;
    noise.setSteps(vx::Noise::stepsFor(rate));
    prepare(voice, rate, &noise);
    voice.trigger(vel, knobs);
    Voice exact = voice;
    vx::Noise exactNoise = noise;
    if constexpr (!std::is_same_v<Voice, vx::RimShot>)
        exact.noise = &exactNoise;

    double worst = 0.0;
    const auto samples = static_cast<long>(longestHitSeconds * rate);
    for (long i = 0; i < samples && !(i > 0 && voice.resting()); ++i)
    {
        const double d = std::fabs(static_cast<double>(voice.tick()) - static_cast<double>(exactTick(exact)));
        if (d > worst)
        {
            worst = d;
            where = "sample " + std::to_string(i);
        }
    }
    return worst;
}

template <typename Voice> void expectCloseOverEveryHit(const char* name, Voice fresh)
{
    double worst = 0.0;
    std::string worstCase;
    for (const double rate : { 48000.0, 96000.0 })
        for (const float vel : { 0.396f, 1.4f })
            for (const float tune : { -24.0f, 0.0f, 24.0f })
                for (const float shape : { 0.0f, 0.5f, 1.0f })
                {
                    vx::Knobs knobs;
                    knobs.tune.fill(tune);
                    knobs.bdAttack = knobs.bdDecay = knobs.sdDecay = shape;
                    knobs.sdSnappy = 1.0f - shape;
                    knobs.tomDecay.fill(shape);
                    std::string where;
                    const double d = worstDeviation(fresh, rate, vel, knobs, where);
                    if (d > worst)
                    {
                        worst = d;
                        worstCase = "level " + std::to_string(vel) + ", tune " + std::to_string(tune) + ", knobs " +
                                    std::to_string(shape) + ", " + where;
                    }
                }
    EXPECT_LE(worst, fullScaleTolerance) << name << " at " << worstCase;
}
} // namespace

TEST(FastTanh, IsWithinARoundingStepOfTheExactValue)
{
    // Every 101st float from 0 up to where tanh rounds to 1, its negative, and the special values.
    double worstUlps = 0.0;
    for (std::uint32_t bits = 0;; bits += 101)
    {
        const float x = std::bit_cast<float>(bits);
        if (!(x < 9.5f))
            break;
        const double exact = std::tanh(static_cast<double>(x));
        const float rounded = static_cast<float>(exact);
        const double step = std::nextafter(rounded, 2.0f) - rounded;
        worstUlps = std::max(worstUlps, std::fabs(vx::fastTanh(x) - exact) / step);
        ASSERT_EQ(vx::fastTanh(-x), -vx::fastTanh(x)) << x;
    }
    EXPECT_LT(worstUlps, 0.51);
    EXPECT_EQ(vx::fastTanh(1000.0f), 1.0f);
    EXPECT_EQ(vx::fastTanh(-INFINITY), -1.0f);
    EXPECT_TRUE(std::isnan(vx::fastTanh(NAN)));
}

TEST(FastTanh, EveryVoiceStaysWithinAMillionthOfTheExactHit)
{
    // As on the audio thread; it also keeps the ring-outs short.
    const vx::FlushDenormals flush;
    expectCloseOverEveryHit("bass drum", vx::BassDrum {});
    expectCloseOverEveryHit("snare drum", vx::SnareDrum {});
    expectCloseOverEveryHit("low tom", vx::Tom { vx::LT });
    expectCloseOverEveryHit("mid tom", vx::Tom { vx::MT });
    expectCloseOverEveryHit("hi tom", vx::Tom { vx::HT });
    expectCloseOverEveryHit("rim shot", vx::RimShot {});
    expectCloseOverEveryHit("hand clap", vx::HandClap {});
}
