/*
 * Checks the bass drum voice against a double-precision recomputation of its formulas, a golden
 * start of a default hit, click length, decay time, start pitch, silence when unprepared, the
 * settled tail and retriggering. reference() rebuilds the same signal chain with the noise passed
 * by value, so it draws from a copy while the voice draws the same sequence from the original.
 * knobsFor() turns a Hit into the knobs trigger() reads.
 */
#include "BassDrum.h"
#include "Envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double pi = std::numbers::pi;

struct Hit
{
    float vel = 0.72f;
    float tune = 0.0f;
    float attack = 0.5f;
    float decay = 0.5f;
};

// The hit recomputed from the closed-form envelopes in double precision.
std::vector<double> reference(const Hit& hit, double sr, vx::Noise noise, int samples)
{
    // Decay 0 gives 0.09 s, and decay 1 gives 0.09 × 66.666664 ≈ 6.0 s, matching the table in
    // KnobsSetDecayTimeAndStartPitch.
    const double decaySeconds = std::max(0.001, 0.09 * std::pow(66.666664, std::pow(double(hit.decay), 1.25)));
    // The per-sample factor that brings the amplitude to 0.001 (minus 60 dB) after decaySeconds.
    const double ampCoef = std::exp(std::log(0.001) / (decaySeconds * sr));
    const double depth = 0.85 + 0.3 * hit.vel;
    const double c16 = std::exp(-2.0 * pi * 16.0 / sr);
    const double c700 = std::exp(-2.0 * pi * 700.0 / sr);
    // The click pulse length, truncated: 0.0012 × 44100 = 52.92 gives 52 samples, and at 48 kHz it
    // gives 57.
    const int pulse = int(0.0012 * sr);
    double phase = 0.75;
    double lowPass = 0.0;
    double dc = 0.0;
    std::vector<double> out;
    for (int i = 0; i < samples; ++i)
    {
        const double sweep = 2.3 * depth * std::exp(-i / (0.0075 * sr)) + 0.45 * depth * std::exp(-i / (0.05 * sr));
        // Base 49 Hz scaled by tune in semitones and by the sweep. At i = 0 with vel 0.72, depth
        // is 1.066 and the sweep is 2.75 × 1.066 = 2.93, so the first step is 49 × 3.93 ≈ 192.64
        // Hz.
        phase += 49.0 * std::pow(2.0, hit.tune / 12.0) * (1.0 + sweep) / sr;
        phase -= std::floor(phase);
        // A triangle bent by tanh and divided by tanh(1.7), so its peaks stay at ±1.
        const double tone = std::tanh(1.7 * (std::fabs(phase - 0.5) * 4.0 - 1.0)) / std::tanh(1.7);
        const double x = (i < pulse ? 1.0 : 0.0) + 0.35 * noise.next();
        lowPass = x + (lowPass - x) * c700;
        // The click is the positive part of pulse plus noise after the 700 Hz low-pass is taken
        // away, a one-sided high-pass.
        const double click = std::max(x - lowPass, 0.0);
        const double clickEnv = (1.7 * hit.attack + 0.1) * std::exp(-i / (0.004 * sr));
        const double s = (tone * std::pow(ampCoef, i) + click * clickEnv * 0.7) * hit.vel;
        // A 16 Hz one-pole tracks the slow part, and subtracting it removes DC from the output.
        dc = s + (dc - s) * c16;
        out.push_back(s - dc);
    }
    return out;
}

vx::Knobs knobsFor(const Hit& hit)
{
    vx::Knobs knobs;
    knobs.tune[vx::BD] = hit.tune;
    knobs.bdAttack = hit.attack;
    knobs.bdDecay = hit.decay;
    return knobs;
}
} // namespace

TEST(BassDrum, FollowsTheFormulasThroughTheClick)
{
    const Hit hits[] = {
        {},
        { 1.96f, 24.0f, 1.0f, 1.0f },
        { 0.0f, -24.0f, 0.0f, 0.0f },
        { 0.396f, 7.0f, 0.0f, 0.2f },
    };
    for (const double sr : { 44100.0, 48000.0, 96000.0 })
        for (const auto& hit : hits)
        {
            vx::Noise noise;
            noise.setSteps(vx::Noise::stepsFor(sr));
            // Noise is passed by value, so the voice prepared next starts from the same register.
            const auto expected = reference(hit, sr, noise, 160);
            vx::BassDrum bd;
            bd.prepare(sr, &noise);
            bd.trigger(hit.vel, knobsFor(hit));
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(bd.tick(), expected[i], 1e-4) << "rate " << sr << " vel " << hit.vel << " sample " << i;
        }
}

TEST(BassDrum, GoldenStartOfADefaultHit)
{
    const float golden[16] = { 0.304333717f, 0.602008998f, 0.569755495f, 0.241763622f, 0.545681655f, 0.226345509f,
                               0.531808376f, 0.21996206f,  0.233251393f, 0.246750638f, 0.260389507f, 0.562286258f,
                               0.548817039f, 0.265423983f, 0.554440856f, 0.545244932f };
    vx::Noise noise;
    vx::BassDrum bd;
    bd.prepare(48000.0, &noise);
    vx::Knobs knobs;
    knobs.bdDecay = 0.5f; // the decay the figures were taken with
    bd.trigger(0.72f, knobs);
    for (const float expected : golden)
        EXPECT_FLOAT_EQ(bd.tick(), expected);
}

TEST(BassDrum, ClickPulseLastsOnePointTwoMilliseconds)
{
    const struct
    {
        double rate;
        int samples;
    } cases[] = { { 8000.0, 9 },    { 44100.0, 52 },   { 48000.0, 57 },
                  { 96000.0, 115 }, { 192000.0, 230 }, { 384000.0, 460 } };
    for (const auto& c : cases)
    {
        vx::BassDrum bd;
        // A null noise source is enough for counting click samples.
        bd.prepare(c.rate, nullptr);
        bd.trigger(0.72f, vx::Knobs {});
        EXPECT_EQ(bd.clickSamples, c.samples) << c.rate;
        for (int i = 0; i < c.samples; ++i)
            bd.tick();
        EXPECT_EQ(bd.clickSamples, 0) << c.rate;
    }
}

TEST(BassDrum, KnobsSetDecayTimeAndStartPitch)
{
    const struct
    {
        float decay;
        double seconds;
    } decays[] = { { 0.0f, 0.09 }, { 0.45f, 0.423 }, { 0.5f, 0.526 }, { 1.0f, 6.0 } };
    for (const auto& c : decays)
    {
        vx::Knobs knobs;
        knobs.bdDecay = c.decay;
        vx::BassDrum bd;
        bd.trigger(0.72f, knobs);
        // The unprepared voice's coefficient is turned back into seconds at 48 kHz by inverting
        // the 60 dB rule.
        const double seconds = std::log(0.001) / (std::log(double(bd.ampCoef)) * 48000.0);
        EXPECT_NEAR(seconds, c.seconds, 0.002 * c.seconds) << c.decay;
    }

    const struct
    {
        float vel;
        float tune;
        double hz;
    } pitches[] = {
        { 0.72f, 0.0f, 192.64 }, { 1.0f, 0.0f, 203.96 }, { 0.72f, 24.0f, 770.57 }, { 0.72f, -24.0f, 48.16 }
    };
    for (const auto& c : pitches)
    {
        vx::Knobs knobs;
        knobs.tune[vx::BD] = c.tune;
        vx::BassDrum bd;
        bd.trigger(c.vel, knobs);
        bd.tick();
        // The phase starts at 0.75, so one tick's advance times the rate is the start frequency in
        // Hz.
        EXPECT_NEAR((bd.phase - 0.75) * 48000.0, c.hz, 0.1) << c.vel << " " << c.tune;
    }
}

TEST(BassDrum, UnpreparedVoiceIsSilent)
{
    vx::BassDrum bd;
    bd.trigger(1.0f, vx::Knobs {});
    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ(bd.tick(), 0.0f) << i;
}

TEST(BassDrum, FinishedHitLeavesOnlyTheSettlingHighPass)
{
    vx::Noise noise;
    vx::BassDrum bd;
    bd.prepare(48000.0, &noise);
    vx::Knobs knobs;
    knobs.bdDecay = 0.0f;
    bd.trigger(1.0f, knobs);
    // Runs until both envelopes fall below the silence threshold, after which no noise may be
    // drawn.
    while (bd.ampEnv >= vx::silenceThreshold || bd.clickEnv >= vx::silenceThreshold)
        bd.tick();

    const auto registerBefore = noise.state;
    float previous = std::fabs(bd.tick());
    EXPECT_GT(previous, 0.0f);
    for (int i = 0; i < 48000; ++i)
    {
        const float y = std::fabs(bd.tick());
        ASSERT_LE(y, previous) << i;
        previous = y;
    }
    EXPECT_LT(previous, 1e-6f);
    EXPECT_EQ(noise.state, registerBefore);
}

TEST(BassDrum, RetriggerInTheLongTailRestartsAtFullLevel)
{
    vx::Noise noise;
    vx::BassDrum bd;
    bd.prepare(48000.0, &noise);
    vx::Knobs knobs;
    knobs.bdDecay = 1.0f;
    bd.trigger(0.72f, knobs);
    for (int i = 0; i < 3 * 48000; ++i)
        bd.tick();
    // Half of the six seconds down: 30 dB.
    EXPECT_NEAR(bd.ampEnv, std::sqrt(0.001f), 0.01f * std::sqrt(0.001f));
    bd.trigger(0.72f, knobs);
    EXPECT_EQ(bd.ampEnv, 1.0f);
    EXPECT_EQ(bd.phase, 0.75f);
}
