/*
 * Checks the snare voice against a double-precision recomputation of its formulas, a recorded
 * golden start of a default hit, the time constants that its decay and snappy knobs set, and how
 * it falls silent with and without noise. The reference takes its Noise by value, copied after the
 * steps are set, so it draws the same sequence that the voice draws from the original. The formula
 * tests prepare the voice with a rate and a noise source before triggering it. The last test
 * triggers it unprepared.
 */
#include "SnareDrum.h"
#include "Envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Velocity and knob values for one hit; a value-initialised Hit is level 0.72 with decay and
// snappy at mid travel.
struct Hit
{
    float vel = 0.72f;
    float tune = 0.0f;
    float decay = 0.5f;
    float snappy = 0.5f;
};

// Triangle that is 1 at phase 0, -1 at 0.5 and 0 on its way up at 0.75.
double triangle(double phase)
{
    return std::fabs(phase - 0.5) * 4.0 - 1.0;
}

// The hit recomputed from the closed-form envelopes in double precision.
std::vector<double> reference(const Hit& hit, double sr, vx::Noise noise, int samples)
{
    const double s = hit.snappy;
    // Multiplies every time constant by 0.316 at decay 0 up to 3.16 at decay 1; at 0.5 it is
    // 0.316·√10 ≈ 0.99928.
    const double scale = 0.316 * std::pow(10.0, double(hit.decay));
    // After tau seconds the envelope has fallen to start/e.
    const auto envelope = [sr](double start, double tau, int i) { return start * std::exp(-i / (tau * sr)); };
    vx::SVF noiseFilter;
    // The cutoff rises with snappy from 5200 Hz to 9700 Hz and is clamped to 0.45·sr, so at 8 kHz
    // it stays at 3600 Hz.
    noiseFilter.set(float(std::tan(std::numbers::pi * std::min(0.45 * sr, 5200.0 + 4500.0 * s) / sr)),
                    float(1.0 / 0.65));
    vx::SVF bodyFilter;
    bodyFilter.set(float(std::tan(std::numbers::pi * 1700.0 / sr)), float(1.0 / 0.7));
    // Triangle is 0 at phase 0.75, so both partials start from zero.
    double phase1 = 0.75;
    double phase2 = 0.75;
    std::vector<double> out;
    for (int i = 0; i < samples; ++i)
    {
        // A 2^(tune/12) ratio times a 30% upward sweep with an 11 ms time constant; tune 24 puts
        // the 182 and 331 Hz partials at four times those.
        const double m = std::pow(2.0, hit.tune / 12.0) * (1.0 + envelope(0.3, 0.011, i));
        phase1 += 182.0 * m / sr;
        phase1 -= std::floor(phase1);
        phase2 += 331.0 * m / sr;
        phase2 -= std::floor(phase2);
        // Dividing by tanh(1.6) keeps each shaped triangle's peaks at ±1 before the 0.75 and 0.5
        // weights.
        const double body =
            envelope(1.0, scale * (0.065 + 0.09 * s), i) * std::tanh(1.6 * triangle(phase1)) / std::tanh(1.6) * 0.75 +
            envelope(0.8, scale * (0.04 + 0.06 * s), i) * std::tanh(1.6 * triangle(phase2)) / std::tanh(1.6) * 0.5;
        noiseFilter.tick(noise.next());
        // The body filter is fed the noise filter's low output, and its high output is the
        // rattle's main part.
        bodyFilter.tick(noiseFilter.low);
        const double rattle = envelope(1.0, scale * (0.05 + 0.25 * s), i) * bodyFilter.high +
                              noiseFilter.low * envelope(1.0, scale * (0.03 + 0.06 * s), i) * 0.45;
        // Snappy moves weight from the body (1 down to 0.7) to the rattle (0.15 up to 1.3); vel 0
        // makes every sample 0.
        out.push_back(std::tanh((body * (1.0 - 0.3 * s) + rattle * (1.15 * s + 0.15)) * hit.vel * 1.2));
    }
    return out;
}

vx::Knobs knobsFor(const Hit& hit)
{
    vx::Knobs knobs;
    knobs.tune[vx::SD] = hit.tune;
    knobs.sdDecay = hit.decay;
    knobs.sdSnappy = hit.snappy;
    return knobs;
}

// Inverts a per-sample multiplier c = e^(−1/(tau·sr)) back to tau in seconds.
double timeConstant(float coefficient, double sr)
{
    return -1.0 / (std::log(double(coefficient)) * sr);
}
} // namespace

TEST(SnareDrum, FollowsTheFormulas)
{
    const Hit hits[] = {
        {},
        { 1.96f, 24.0f, 1.0f, 1.0f },
        { 0.0f, -24.0f, 0.0f, 0.0f },
        { 1.0f, -5.0f, 0.2f, 0.0f },
        { 0.55f, 3.0f, 0.0f, 1.0f },
    };
    // At 8 kHz the noise filter's 0.45·sr clamp is reached.
    for (const double sr : { 8000.0, 44100.0, 48000.0, 96000.0 })
        for (const auto& hit : hits)
        {
            vx::Noise noise;
            // The steps are set before the copy, so the reference and the voice see the same
            // noise.
            noise.setSteps(vx::Noise::stepsFor(sr));
            const auto expected = reference(hit, sr, noise, 160);
            vx::SnareDrum sd;
            sd.prepare(sr, &noise);
            sd.trigger(hit.vel, knobsFor(hit));
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(sd.tick(), expected[i], 1e-4) << "rate " << sr << " vel " << hit.vel << " sample " << i;
        }
}

TEST(SnareDrum, GoldenStartOfADefaultHit)
{
    const float golden[16] = { -0.0722319409f, -0.0876460969f, 0.276480228f, 0.468636811f, 0.32356289f,   0.192757815f,
                               0.162513703f,   0.196514592f,   0.035425324f, -0.23130852f, -0.274809033f, 0.0504286774f,
                               0.635475278f,   0.795239687f,   0.707411766f, 0.708132505f };
    vx::Noise noise;
    vx::SnareDrum sd;
    sd.prepare(48000.0, &noise);
    sd.trigger(0.72f, vx::Knobs {});
    // The oscillators' shaper is read from a table, within a millionth of full scale of the formula.
    for (const float expected : golden)
        EXPECT_NEAR(sd.tick(), expected, 1e-6);
}

TEST(SnareDrum, DecayAndSnappyStretchTheNoise)
{
    // The voice is never prepared, so its coefficients are read at 48 kHz. At decay 0 and snappy
    // 0, noise A is 0.316·0.05 = 0.0158 s, and at 1 and 1 it is 3.16·0.3 = 0.948 s.
    const struct
    {
        float decay;
        float snappy;
        double noiseSeconds;
        double toneSeconds;
    } cases[] = {
        { 0.0f, 0.0f, 0.0158, 0.316 * 0.065 },
        { 0.5f, 0.5f, 0.99928 * 0.175, 0.99928 * 0.11 },
        { 1.0f, 1.0f, 0.948, 3.16 * 0.155 },
    };
    for (const auto& c : cases)
    {
        vx::Knobs knobs;
        knobs.sdDecay = c.decay;
        knobs.sdSnappy = c.snappy;
        vx::SnareDrum sd;
        sd.trigger(0.72f, knobs);
        EXPECT_NEAR(timeConstant(sd.noiseCoefA, 48000.0), c.noiseSeconds, 1e-3 * c.noiseSeconds);
        EXPECT_NEAR(timeConstant(sd.toneCoef1, 48000.0), c.toneSeconds, 1e-3 * c.toneSeconds);
    }
}

TEST(SnareDrum, StopsOnceToneOneAndNoiseAHaveFallen)
{
    vx::Noise noise;
    vx::SnareDrum sd;
    sd.prepare(48000.0, &noise);
    sd.trigger(1.0f, vx::Knobs {});
    // Only tone 1 and noise A are below the silence threshold. The output must still be exact
    // zeros, the noise register must not move and tone 2 must stop decaying.
    sd.toneEnv1 = 0.9e-5f;
    sd.noiseEnvA = 0.9e-5f;
    sd.toneEnv2 = 0.5f;
    sd.noiseEnvB = 0.5f;
    const auto registerBefore = noise.state;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(sd.tick(), 0.0f);
    EXPECT_EQ(noise.state, registerBefore);
    EXPECT_EQ(sd.toneEnv2, 0.5f);
}

TEST(SnareDrum, UnpreparedVoiceSoundsWithoutNoise)
{
    // With no noise source the tone must still be heard, and the noise filter, fed only zeros,
    // keeps both states at zero.
    vx::SnareDrum sd;
    vx::Knobs knobs;
    knobs.sdSnappy = 1.0f;
    sd.trigger(1.0f, knobs);
    float peak = 0.0f;
    for (int i = 0; i < 4800; ++i)
        peak = std::max(peak, std::fabs(sd.tick()));
    EXPECT_GT(peak, 0.1f);
    EXPECT_EQ(sd.noiseFilter.ic1eq, 0.0f);
    EXPECT_EQ(sd.noiseFilter.ic2eq, 0.0f);
}
