/*
 * Unit checks for the shared DSP parts. They cover the noise register's step count per rate and
 * its multi-step advance, the SVF coefficient clamp and stability, envelope coefficient rules and
 * the triangle, the tanh shaper table's accuracy and phase guard, and atLeastZero's behaviour on
 * signed zero, infinities and NaN.
 */
#include "Envelope.h"
#include "Noise.h"
#include "ShaperTable.h"
#include "Svf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(Noise, StepsPerDrawFollowTheRate)
{
    const struct
    {
        double rate;
        int steps;
    } cases[] = {
        { 44100.0, 7 }, { 48000.0, 6 }, { 96000.0, 3 }, { 192000.0, 2 }, { 384000.0, 1 }, { 8000.0, 38 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::Noise::stepsFor(c.rate), c.steps) << c.rate;
}

TEST(Noise, ConsecutiveDrawsAdvanceOneRegister)
{
    vx::Noise a;
    vx::Noise b;
    b.setSteps(1);
    // One default draw equals six single-step draws of b, so the default advances the register six
    // steps per draw.
    for (int draw = 0; draw < 100; ++draw)
    {
        const float va = a.next();
        float vb = 0.0f;
        for (int i = 0; i < 6; ++i)
            vb = b.next();
        ASSERT_EQ(va, vb);
        ASSERT_TRUE(va == 1.0f || va == -1.0f);
        // The register must never hold bits outside mask31.
        ASSERT_EQ(a.state & ~vx::Noise::mask31, 0u);
    }
}

TEST(Noise, DrawsFollowTheRegisterAtEveryStepCount)
{
    // One stride, exactly one whole stride, and whole strides plus a remainder (8 kHz takes 38 steps).
    for (const std::int32_t steps : { 1, 6, 27, 28, 29, 38, 56, 57 })
    {
        vx::Noise noise;
        noise.setSteps(steps);
        std::uint32_t expected = noise.state;
        for (int draw = 0; draw < 50; ++draw)
        {
            expected = vx::Noise::advance(expected, steps);
            ASSERT_EQ(noise.next(), (expected & 1u) != 0 ? 1.0f : -1.0f) << steps;
            ASSERT_EQ(noise.state, expected) << steps;
        }
    }
    vx::Noise clamped;
    // A step count of 0 is clamped to 1.
    clamped.setSteps(0);
    EXPECT_EQ(clamped.steps(), 1);
}

TEST(Noise, AdvancingManyStepsAtOnceMatchesSingleSteps)
{
    // Across strides of one chunk, several chunks and a partial last chunk, from registers with every tap set.
    for (const std::uint32_t start :
         { vx::Noise::initialState, 0x7FFFFFFFu, 0x48000001u, 0x9E3779B9u & vx::Noise::mask31 })
    {
        std::uint32_t single = start;
        // n runs up to three strides plus 5, covering whole chunks and a partial last one.
        for (std::int32_t n = 0; n <= 3 * vx::Noise::maxStride + 5; ++n)
        {
            ASSERT_EQ(vx::Noise::advance(start, n), single) << std::hex << start << std::dec << " " << n;
            single = vx::Noise::step(single);
        }
    }
}

TEST(Svf, CutoffIsClampedBelowNyquist)
{
    // A 1 MHz cutoff is clamped to a coefficient of tan(0.45π), whatever the rate.
    EXPECT_NEAR(vx::svfCoefficient(44100.0, 1.0e6), std::tan(0.45 * 3.14159265358979), 1e-5);
    EXPECT_NEAR(vx::svfCoefficient(32000.0, 6800.0), 0.7883364f, 1e-6);
}

TEST(Svf, StaysFiniteAtTheClampedCutoff)
{
    vx::SVF f;
    // 20 kHz at an 8 kHz rate is clamped, and the filter is driven with alternating ±1 at that
    // edge.
    f.set(vx::svfCoefficient(8000.0, 20000.0), 0.1f);
    for (int i = 0; i < 100000; ++i)
    {
        f.tick(i % 2 == 0 ? 1.0f : -1.0f);
        ASSERT_TRUE(std::isfinite(f.low) && std::isfinite(f.band) && std::isfinite(f.high));
        ASSERT_LT(std::fabs(f.low), 100.0f);
    }
}

TEST(Envelope, CoefficientRules)
{
    // A 60 dB envelope reaches 0.001 after T seconds.
    const float c = vx::sixtyDbCoefficient(0.5, 48000.0);
    // 0.5 s at 48 kHz is 24000 samples, so c to the 24000th power must be 0.001.
    EXPECT_NEAR(std::pow(static_cast<double>(c), 24000.0), 0.001, 1e-5);
    // The time constant is exp(-1 / (T × rate)): 0.004 × 48000 = 192.
    EXPECT_NEAR(vx::timeConstantCoefficient(0.004, 48000.0), std::exp(-1.0 / 192.0), 1e-7);
    EXPECT_FLOAT_EQ(vx::triangle(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(vx::triangle(0.5f), -1.0f);
    EXPECT_FLOAT_EQ(vx::triangle(0.75f), 0.0f);
}

TEST(ShaperTable, ReadsTheShapeWithinItsInterpolationBound)
{
    for (const double drive : { 1.6, 1.7 })
    {
        const vx::ShaperTable shape(drive);
        double worst = 0.0;
        // Points on, between and just beside the table's points, the corners at 0 and 0.5 among them.
        for (int i = 0; i < 3 * vx::ShaperTable::intervals; ++i)
        {
            // Three points per table interval put samples on, between and beside the table points.
            const float phase = static_cast<float>(i) / (3.0f * vx::ShaperTable::intervals);
            const double exact = std::tanh(drive * (std::fabs(phase - 0.5) * 4.0 - 1.0)) / std::tanh(drive);
            worst = std::max(worst, std::fabs(shape(phase) - exact));
        }
        EXPECT_LT(worst, 1.5e-7) << drive;
        EXPECT_EQ(shape(0.0f), 1.0f) << drive;
        EXPECT_NEAR(shape(0.5f), -1.0f, 1e-7) << drive;
        // A phase outside [0, 1) reads phase 0 rather than outside the table.
        for (const float wild : { -0.25f, 1.0f, 7.0e9f, NAN, INFINITY })
            EXPECT_EQ(shape(wild), shape(0.0f)) << wild;
    }
}

TEST(Envelope, AtLeastZeroIsTheMaximumWithZero)
{
    for (const float x : { 0.35f, -0.35f, 1.0e-30f, -1.0e-30f, 0.0f, -0.0f, INFINITY, -INFINITY, NAN })
    {
        // std::max returns its first argument when neither is less, so -0.0 stays -0.0 and NaN
        // stays NaN, and the signbit check holds atLeastZero to that.
        const float expected = std::max(x, 0.0f);
        const float actual = vx::atLeastZero(x);
        if (std::isnan(expected))
        {
            EXPECT_TRUE(std::isnan(actual));
            continue;
        }
        EXPECT_EQ(actual, expected) << x;
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << x;
    }
}
