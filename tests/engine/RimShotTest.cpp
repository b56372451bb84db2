/*
 * Checks a rim-shot voice that is driven by prepare(rate), then trigger(velocity, knobs), then one
 * tick() per sample. Its tune comes from knobs.tune[RS]. Its output is compared with a
 * double-precision model: an excitation decaying as 0.35^i drives two SVF resonators at 480 and
 * 1720 Hz, both scaled by 2^(tune/12). Their band outputs are mixed, high-passed at 300 Hz and
 * saturated by tanh. Further tests cover golden opening samples, the excitation going subnormal or
 * being flushed to zero, silence() stopping the ring, and silence when the voice was never
 * prepared.
 */
#include "RimShot.h"
#include "Denormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace
{
// The hit recomputed in double precision, with the excitation as a power of 0.35.
std::vector<double> reference(float vel, float tune, double sr, int samples)
{
    const double r = std::pow(2.0, tune / 12.0);
    const auto resonator = [sr](double hz, double q)
    {
        vx::SVF f;
        // The cutoff is clamped to 0.45·sr so tan stays finite. For example, at 8 kHz and tune +24
        // the 1720 Hz resonator would sit at 6880 Hz and is held to 3600 Hz.
        f.set(float(std::tan(std::numbers::pi * std::min(0.45 * sr, hz) / sr)), float(1.0 / q));
        return f;
    };
    vx::SVF low = resonator(480.0 * r, 9.0);
    vx::SVF high = resonator(1720.0 * r, 14.0);
    const double c300 = std::exp(-2.0 * std::numbers::pi * 300.0 / sr);
    double highPass = 0.0;
    std::vector<double> out;
    for (int i = 0; i < samples; ++i)
    {
        const auto x = float(std::pow(0.35, i));
        low.tick(x);
        high.tick(x);
        const double t = 1.4 * low.band + 1.8 * high.band;
        // A one-pole low-pass with coefficient exp(−2π·300/sr). Subtracting its output from t
        // below turns it into a 300 Hz high-pass.
        highPass = t + (highPass - t) * c300;
        out.push_back(std::tanh((t - highPass) * vel * 2.2));
    }
    return out;
}

vx::Knobs knobsWithTune(float tune)
{
    vx::Knobs knobs;
    knobs.tune[vx::RS] = tune;
    return knobs;
}

float peakOver(vx::RimShot& rs, int samples)
{
    float peak = 0.0f;
    for (int i = 0; i < samples; ++i)
        peak = std::max(peak, std::fabs(rs.tick()));
    return peak;
}
} // namespace

TEST(RimShot, FollowsTheFormulas)
{
    const struct
    {
        float vel;
        float tune;
    } hits[] = { { 0.72f, 0.0f }, { 1.96f, 24.0f }, { 0.0f, 0.0f }, { 1.0f, -24.0f } };
    for (const double sr : { 8000.0, 44100.0, 48000.0, 192000.0 })
        for (const auto& hit : hits)
        {
            const auto expected = reference(hit.vel, hit.tune, sr, 400);
            vx::RimShot rs;
            rs.prepare(sr);
            rs.trigger(hit.vel, knobsWithTune(hit.tune));
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(rs.tick(), expected[i], 1e-4) << "rate " << sr << " vel " << hit.vel << " sample " << i;
        }
}

TEST(RimShot, GoldenStartOfADefaultHit)
{
    const float golden[16] = { 0.354251564f,  0.683261693f,  0.723594427f,  0.684315026f,  0.595465302f,  0.460267991f,
                               0.283037096f,  0.0793444514f, -0.124849908f, -0.304158747f, -0.444275498f, -0.543162465f,
                               -0.605573237f, -0.637468398f, -0.643007219f, -0.623602986f };
    vx::RimShot rs;
    rs.prepare(48000.0);
    rs.trigger(0.72f, vx::Knobs {});
    for (const float expected : golden)
        EXPECT_FLOAT_EQ(rs.tick(), expected);
}

TEST(RimShot, ExcitationLeavesTheNormalRangeAfter84Samples)
{
    vx::RimShot rs;
    rs.prepare(48000.0);
    rs.trigger(0.72f, vx::Knobs {});
    // 0.35^83 ≈ 1.4e-38 is still above FLT_MIN (about 1.18e-38), while 0.35^84 ≈ 5e-39 falls below
    // it into the subnormal range.
    for (int i = 0; i < 83; ++i)
        rs.tick();
    EXPECT_GE(rs.ring.excitation, std::numeric_limits<float>::min());
    rs.tick();
    EXPECT_LT(rs.ring.excitation, std::numeric_limits<float>::min());
    EXPECT_GT(peakOver(rs, 480), 0.01f) << "the resonators ring on";
    peakOver(rs, 48000);
    EXPECT_LT(peakOver(rs, 480), 1e-6f);
}

TEST(RimShot, FlushedExcitationIsExactlyZero)
{
    // Without flush support the 84th excitation stays subnormal rather than zero, so the check
    // cannot hold.
    if (!vx::FlushDenormals::supported)
        GTEST_SKIP() << "no denormal flushing here";
    float excitation = 1.0f;
    {
        const vx::FlushDenormals flush;
        vx::RimShot rs;
        rs.prepare(48000.0);
        rs.trigger(0.72f, vx::Knobs {});
        for (int i = 0; i < 84; ++i)
            rs.tick();
        excitation = rs.ring.excitation;
    }
    EXPECT_EQ(excitation, 0.0f);
}

TEST(RimShot, IdleVoiceIsSilentAndSilenceStopsTheRinging)
{
    vx::RimShot rs;
    rs.prepare(48000.0);
    EXPECT_EQ(peakOver(rs, 1000), 0.0f);

    rs.trigger(1.0f, vx::Knobs {});
    EXPECT_GT(peakOver(rs, 20), 0.1f);
    rs.silence();
    // silence() zeroes the excitation at once, which leaves only the filter states to die away.
    EXPECT_EQ(rs.ring.excitation, 0.0f);
    // Only the 300 Hz high-pass residue is left, gone within a few milliseconds.
    peakOver(rs, 480);
    EXPECT_LT(peakOver(rs, 100), 1e-6f);
}

TEST(RimShot, UnpreparedVoiceIsSilent)
{
    vx::RimShot rs;
    rs.trigger(1.0f, vx::Knobs {});
    EXPECT_EQ(peakOver(rs, 4800), 0.0f);
}
