/*
 * Checks a look-ahead limiter that works in place on a left buffer and an optional right one,
 * where a null right buffer means mono. prepare(rate) sets its window and a latency of window − 1
 * samples, and process must be called after it. Quiet input must come out bit-exact but delayed. A
 * peak must be met by a gain ramp across the window and then released over about 80 ms. Splitting
 * the input into blocks must not change the output, and the output must stay within one float step
 * of the ceiling. It must recover from non-finite input, and an unprepared limiter must leave
 * samples alone.
 */
#include "Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
// A fixed seed makes every call reproducible, so tests that compare two runs (mono against stereo,
// blocked against whole) feed both the same samples.
std::vector<float> uniformNoise(std::size_t n, float amplitude, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    std::vector<float> v(n);
    for (float& x : v)
        x = dist(rng);
    return v;
}

constexpr double rate = 48000.0;
} // namespace

// The window grows with the rate, about 1.3 ms (62 samples at 48 kHz, 125 at 96 kHz), and 8 is the
// smallest value shown. The 6538/6539 pair pins the exact rate where it first rises above 8, and
// 1000 Hz and 0 Hz both give 8.
TEST(Limiter, WindowAndLatencyFollowTheRate)
{
    const struct
    {
        double rate;
        int window;
    } cases[] = {
        { 44100.0, 57 }, { 48000.0, 62 }, { 96000.0, 125 }, { 6538.0, 8 }, { 6539.0, 9 }, { 1000.0, 8 }, { 0.0, 8 },
    };
    for (const auto& c : cases)
    {
        vx::Limiter limiter;
        limiter.prepare(c.rate);
        EXPECT_EQ(limiter.window(), c.window) << c.rate;
        EXPECT_EQ(limiter.latency(), c.window - 1) << c.rate;
    }
}

TEST(Limiter, PassesQuietSignalUnchangedButLate)
{
    vx::Limiter limiter;
    limiter.prepare(rate);
    const auto lag = static_cast<std::size_t>(limiter.latency());
    auto left = uniformNoise(4096, vx::Limiter::ceiling, 1);
    auto right = uniformNoise(4096, vx::Limiter::ceiling, 2);
    // A sample exactly at ±ceiling must not trigger any reduction. The exact comparison below
    // requires a gain of exactly 1, not just close to it.
    left[100] = vx::Limiter::ceiling;
    right[200] = -vx::Limiter::ceiling;
    const auto inLeft = left;
    const auto inRight = right;
    limiter.process(left.data(), right.data(), static_cast<int>(left.size()));
    for (std::size_t n = 0; n < left.size(); ++n)
    {
        // The first lag outputs are the zero-filled delay line, and each later output n is input n
        // − lag.
        ASSERT_EQ(left[n], n < lag ? 0.0f : inLeft[n - lag]) << n;
        ASSERT_EQ(right[n], n < lag ? 0.0f : inRight[n - lag]) << n;
    }
}

TEST(Limiter, RampsDownAheadOfAPeakAndReleasesIn80Milliseconds)
{
    vx::Limiter limiter;
    limiter.prepare(rate);
    const int w = limiter.window();
    constexpr float level = 0.5f;
    constexpr int peakAt = 1000;
    std::vector<float> signal(static_cast<std::size_t>(peakAt + 2 * rate), level);
    signal[peakAt] = 1.0f;
    limiter.process(signal.data(), nullptr, static_cast<int>(signal.size()));

    // A sample leaves the delay window − 1 samples after it enters, so at 48 kHz (w = 62) the peak
    // at input 1000 comes out at 1061.
    const int peakOut = peakAt + w - 1;
    // Untouched until the peak enters the delay, then a linear ramp to exactly the ceiling.
    EXPECT_EQ(signal[static_cast<std::size_t>(peakAt - 1)], level);
    EXPECT_LT(signal[static_cast<std::size_t>(peakAt)], level);
    for (int n = peakAt + 1; n < peakOut; ++n)
        EXPECT_LT(signal[static_cast<std::size_t>(n)], signal[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(signal[static_cast<std::size_t>(peakOut)], vx::Limiter::ceiling);

    // One release time after the peak leaves the window the reduction has shrunk to about 1/e.
    const auto reduction = [&](double seconds)
    { return 1.0 - signal[static_cast<std::size_t>(peakOut + w) + static_cast<std::size_t>(seconds * rate)] / level; };
    // depth is the reduction a 1.0 peak needs to land on the ceiling. Because the bed is 0.5,
    // reduction() reads the gain deficit directly.
    const double depth = 1.0 - static_cast<double>(vx::Limiter::ceiling);
    EXPECT_NEAR(reduction(0.0), depth, depth * 0.02);
    // A one-pole release with an 80 ms time constant leaves e⁻¹ of the reduction after 0.08 s,
    // which is 3840 samples at 48 kHz.
    EXPECT_NEAR(reduction(0.08) / reduction(0.0), std::exp(-1.0), 0.02);
    // The float gain settles just short of unity, where (1 - gain)·release drops below half a float step.
    EXPECT_LT(reduction(1.0), 2e-4);
}

TEST(Limiter, MonoBusLimitsLikeTwoEqualChannels)
{
    // An amplitude of 3 keeps the limiter busy, so the two paths must agree under reduction and
    // not just when passing the signal through.
    auto mono = uniformNoise(8192, 3.0f, 3);
    auto left = mono;
    auto right = mono;
    vx::Limiter monoLimiter;
    vx::Limiter stereoLimiter;
    monoLimiter.prepare(rate);
    stereoLimiter.prepare(rate);
    monoLimiter.process(mono.data(), nullptr, static_cast<int>(mono.size()));
    stereoLimiter.process(left.data(), right.data(), static_cast<int>(left.size()));
    EXPECT_EQ(mono, left);
    EXPECT_EQ(mono, right);
}

TEST(Limiter, NeverExceedsTheCeilingUnderAPileUpInAnyBlocking)
{
    // Bursts up to a thousand times full scale (beyond any mix of the eleven voices) over a quiet bed,
    // at several rates, cut into blocks of changing size.
    for (const double r : { 8000.0, 44100.0, 96000.0, 384000.0 })
    {
        auto left = uniformNoise(40000, 0.5f, 4);
        auto right = uniformNoise(40000, 0.5f, 5);
        std::mt19937 rng(6);
        for (std::size_t n = 0; n < left.size(); n += 700)
            for (std::size_t k = n; k < std::min(left.size(), n + 50); ++k)
            {
                // Every 700 samples, a 50-sample burst multiplies left by 1, 10, 100 or 1000 at
                // random and right by 40.
                left[k] *= static_cast<float>(std::pow(10.0, rng() % 4));
                right[k] *= 40.0f;
            }
        auto wholeLeft = left;
        auto wholeRight = right;

        vx::Limiter limiter;
        vx::Limiter whole;
        limiter.prepare(r);
        whole.prepare(r);
        std::size_t start = 0;
        for (int block = 1; start < left.size(); ++block)
        {
            // Block sizes step through multiples of 37 modulo 512 (37, 74, …, 481, 6, …), so block
            // edges fall at many places relative to the window.
            const auto n = std::min<std::size_t>(left.size() - start, static_cast<std::size_t>(block * 37 % 512));
            limiter.process(left.data() + start, right.data() + start, static_cast<int>(n));
            start += n;
        }
        whole.process(wholeLeft.data(), wholeRight.data(), static_cast<int>(wholeLeft.size()));

        // The blocked output must equal the single-call output exactly, which means no state may
        // depend on where a block ends.
        EXPECT_EQ(left, wholeLeft) << r;
        EXPECT_EQ(right, wholeRight) << r;
        for (std::size_t n = 0; n < left.size(); ++n)
        {
            // need = 0.966/peak rounds, so x·need may land one float step above the ceiling.
            ASSERT_LE(std::fabs(left[n]), std::nextafter(vx::Limiter::ceiling, 1.0f)) << r << " " << n;
            ASSERT_LE(std::fabs(right[n]), std::nextafter(vx::Limiter::ceiling, 1.0f)) << r << " " << n;
        }
    }
}

TEST(Limiter, ComesBackAfterNonFiniteOrAbsurdInput)
{
    vx::Limiter limiter;
    limiter.prepare(rate);
    std::vector<float> signal(static_cast<std::size_t>(2 * rate), 0.5f);
    // Infinity, NaN and 1e30 all enter within the first 31 samples. From sample 200 on, they have
    // long passed through the 61-sample delay.
    signal[10] = std::numeric_limits<float>::infinity();
    signal[20] = std::numeric_limits<float>::quiet_NaN();
    signal[30] = 1.0e30f;
    limiter.process(signal.data(), nullptr, static_cast<int>(signal.size()));
    for (std::size_t n = 200; n < signal.size(); ++n)
        ASSERT_TRUE(std::isfinite(signal[n])) << n;
    // After 2 s the release has brought the gain back, so the bed reads 0.5 again.
    EXPECT_NEAR(signal.back(), 0.5f, 1e-4f);
}

TEST(Limiter, UnpreparedLeavesTheSignalAlone)
{
    vx::Limiter limiter;
    // Without prepare, even values above the ceiling must pass through unchanged.
    std::vector<float> signal { 2.0f, -3.0f };
    limiter.process(signal.data(), nullptr, 2);
    EXPECT_EQ(signal, (std::vector<float> { 2.0f, -3.0f }));
}
