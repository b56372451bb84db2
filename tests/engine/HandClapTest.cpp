/*
 * Checks the hand clap voice in five ways: against a double-precision recomputation of its
 * formulas, against a golden start of a default hit, by the samples at which its burst index
 * advances, by the length of its tail, and by its behaviour when unprepared and when retriggered.
 * The reference receives the noise generator by value, so it draws from a copy whose state matches
 * the one the voice is then prepared with. This means both walk the same noise sequence, and only
 * the arithmetic differs between them.
 */
#include "HandClap.h"
#include "Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// The clap through its four bursts recomputed in double precision.
std::vector<double> reference(float vel, float tune, double sr, vx::Noise noise, int samples)
{
    // At 48 kHz this is int(504.0) = 504, so the bursts start 504 samples apart.
    const int spacing = int(0.0105 * sr);
    vx::SVF band;
    // The cutoff is 1150 Hz shifted by tune semitones, capped at 0.45 of the rate and prewarped
    // with tan. At 8000 Hz with tune 24, 1150 × 4 = 4600 Hz is capped to 3600 Hz.
    band.set(float(std::tan(std::numbers::pi * std::min(0.45 * sr, 1150.0 * std::pow(2.0, tune / 12.0)) / sr)),
             float(1.0 / 2.2));
    std::vector<double> out;
    for (int i = 0; i < samples; ++i)
    {
        // The (i + 1) makes burst 1 begin at i = spacing − 1: 503 at 48 kHz, matching the offsets
        // checked below.
        const int burst = std::min((i + 1) / spacing, 3);
        // When a burst starts, sinceBurst is 0, so each burst's envelope restarts at full height.
        const int sinceBurst = burst == 0 ? i : i + 1 - burst * spacing;
        // The long tail exists only in the fourth burst, added at 0.55 of its 0.8 start.
        const double tail = burst == 3 ? 0.8 * std::exp(-sinceBurst / (0.11 * sr)) : 0.0;
        const double a = std::exp(-sinceBurst / (0.0045 * sr)) + 0.55 * tail;
        band.tick(noise.next());
        out.push_back(std::tanh(a * band.band * vel * 3.0));
    }
    return out;
}

vx::Knobs knobsWithTune(float tune)
{
    vx::Knobs knobs;
    knobs.tune[vx::CP] = tune;
    return knobs;
}

// Samples from the trigger to the end of the clap.
int lengthOf(vx::HandClap& cp)
{
    // This loops until the voice sets vel to zero or below, so a clap that never ends would hang
    // the test.
    int samples = 0;
    while (cp.vel > 0.0f)
    {
        cp.tick();
        ++samples;
    }
    return samples;
}
} // namespace

TEST(HandClap, FollowsTheFormulasThroughAllBursts)
{
    const struct
    {
        float vel;
        float tune;
    } hits[] = { { 0.72f, 0.0f }, { 1.96f, 24.0f }, { 1.0f, -24.0f } };
    for (const double sr : { 8000.0, 44100.0, 48000.0 })
        for (const auto& hit : hits)
        {
            vx::Noise noise;
            noise.setSteps(vx::Noise::stepsFor(sr));
            // This covers all three burst gaps plus 200 samples into the tail.
            const int samples = int(0.0105 * sr) * 3 + 200;
            const auto expected = reference(hit.vel, hit.tune, sr, noise, samples);
            vx::HandClap cp;
            cp.prepare(sr, &noise);
            cp.trigger(hit.vel, knobsWithTune(hit.tune));
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(cp.tick(), expected[i], 1e-4) << "rate " << sr << " vel " << hit.vel << " sample " << i;
        }
}

TEST(HandClap, GoldenStartOfADefaultHit)
{
    // EXPECT_FLOAT_EQ allows a few units in the last place, not an exact bit match. The noise is
    // left at its default steps.
    const float golden[16] = { -0.155357435f, -0.14126417f,  0.182558388f,  0.172363549f,  0.159148335f,  0.143394917f,
                               0.125611559f,  0.106323257f,  -0.212308943f, -0.469257206f, -0.646650791f, -0.601704836f,
                               -0.305799782f, -0.247064233f, -0.185651362f, 0.166638702f };
    vx::Noise noise;
    vx::HandClap cp;
    cp.prepare(48000.0, &noise);
    cp.trigger(0.72f, vx::Knobs {});
    for (const float expected : golden)
        EXPECT_FLOAT_EQ(cp.tick(), expected);
}

TEST(HandClap, BurstsFollowTheRate)
{
    const struct
    {
        double rate;
        std::vector<int> offsets;
    } cases[] = {
        { 48000.0, { 503, 1007, 1511 } },
        { 44100.0, { 462, 925, 1388 } },
        { 8000.0, { 83, 167, 251 } },
        { 384000.0, { 4031, 8063, 12095 } },
    };
    for (const auto& c : cases)
    {
        vx::Noise noise;
        vx::HandClap cp;
        cp.prepare(c.rate, &noise);
        cp.trigger(0.72f, vx::Knobs {});
        std::vector<int> offsets;
        // The loop runs four times the last expected offset, so any extra burst change after the
        // third would also be caught.
        for (int i = 0; i < 4 * c.offsets.back(); ++i)
        {
            const int before = cp.burstIndex;
            cp.tick();
            if (cp.burstIndex != before)
                offsets.push_back(i);
        }
        EXPECT_EQ(offsets, c.offsets) << c.rate;
    }
}

TEST(HandClap, TailEndsTheClapAfterAboutOnePointTwoFourSeconds)
{
    for (const double rate : { 8000.0, 48000.0, 384000.0 })
    {
        vx::Noise noise;
        vx::HandClap cp;
        cp.prepare(rate, &noise);
        cp.trigger(1.0f, vx::Knobs {});
        // At 48 kHz this is 3 × 504 − 1 = 1511.
        const int lastBurst = 3 * int(0.0105 * rate) - 1;
        // The tail falls from 0.8 to an end level of 1e-5 in 0.11 × ln(80000) ≈ 1.24 s, about
        // 59,600 samples at 48 kHz.
        EXPECT_NEAR(lengthOf(cp) - lastBurst, 0.11 * std::log(0.8 / 1e-5) * rate, 0.001 * rate) << rate;

        const auto registerBefore = noise.state;
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(cp.tick(), 0.0f);
        // An unchanged register shows that an ended clap draws no noise.
        EXPECT_EQ(noise.state, registerBefore);
    }
}

TEST(HandClap, UnpreparedClapIsSilentButEnds)
{
    vx::HandClap cp;
    cp.trigger(1.0f, vx::Knobs {});
    int samples = 0;
    while (cp.vel > 0.0f)
    {
        ASSERT_EQ(cp.tick(), 0.0f);
        ++samples;
    }
    // Without prepare the clap still times its bursts and tail as at 48 kHz.
    EXPECT_NEAR(samples, 1511 + 1.24 * 48000.0, 0.01 * 48000.0);
}

TEST(HandClap, RetriggerStartsTheBurstsAgain)
{
    vx::Noise noise;
    vx::HandClap cp;
    cp.prepare(48000.0, &noise);
    cp.trigger(0.72f, vx::Knobs {});
    // After 1600 samples the clap is past its last burst at 1511 and into the tail.
    for (int i = 0; i < 1600; ++i)
        cp.tick();
    cp.trigger(0.72f, vx::Knobs {});
    EXPECT_EQ(cp.burstIndex, 0);
    EXPECT_EQ(cp.tailEnv, 0.0f);
    const int lastBurst = 1511;
    EXPECT_NEAR(lengthOf(cp) - lastBurst, 0.11 * std::log(0.8 / 1e-5) * 48000.0, 48.0);
}
