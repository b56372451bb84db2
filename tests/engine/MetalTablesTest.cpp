/*
 * Checks the three 6-bit companded tables (hat, crash, ride) produced by buildMetalTable. Each
 * table's stored filter coefficients must match its cutoffs, and its codes must span exactly ±31.
 * Every entry must come within one code of a double-precision rewrite of the generator, and a
 * fixed hash plus the first eight entries must match golden values. Concurrent callers of
 * sharedMetalTables must all receive one and the same set, and the crash must start from silence.
 * The tables are built once in table() and reused by every test.
 */
#include "MetalTables.h"
#include "Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
using vx::MetalTableId;

constexpr MetalTableId allTables[] = { MetalTableId::Hat, MetalTableId::Crash, MetalTableId::Ride };

// The tables take a noticeable time to build; every test reads the same three.
const std::vector<std::int8_t>& table(MetalTableId id)
{
    // A function-local static is initialised once, even with concurrent callers. Indexing by
    // static_cast<int>(id) relies on Hat, Crash and Ride being 0, 1 and 2 in that order, and the
    // rows of g in FollowTheFormulasWithinRounding rely on the same order.
    static const std::vector<std::int8_t> tables[] = { vx::buildMetalTable(MetalTableId::Hat),
                                                       vx::buildMetalTable(MetalTableId::Crash),
                                                       vx::buildMetalTable(MetalTableId::Ride) };
    return tables[static_cast<int>(id)];
}

// 32-bit FNV-1a using the standard offset basis and prime. Each code is hashed as its unsigned
// byte, so −1 contributes 0xFF.
std::uint32_t fnv1a(const std::vector<std::int8_t>& codes)
{
    std::uint32_t h = 2166136261u;
    for (const std::int8_t c : codes)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

// The generator written out directly in double precision: trapezoidal filters, envelopes and
// companding from their formulas. Only the phases and the noise share the table's own arithmetic.
std::vector<int> referenceCodes(MetalTableId id, double g1, double g2, double g3)
{
    const vx::MetalRecipe& recipe = vx::metalRecipe(id);
    // A trapezoidal state-variable filter, where g is the prewarped tan of the cutoff and k = 1/Q.
    // One tick yields low, band and high together, and s1 and s2 carry the two integrator states
    // as 2·output − old state.
    struct Filter
    {
        double g, k, s1 = 0, s2 = 0, low = 0, band = 0, high = 0;
        void tick(double x)
        {
            const double a1 = 1 / (1 + g * (g + k));
            band = g * a1 * (x - s2) + a1 * s1;
            low = s2 + g * band;
            high = x - k * band - low;
            s1 = 2 * band - s1;
            s2 = 2 * low - s2;
        }
    };
    // Three stages in series with Q of 0.7, 0.8 and 1.0. These are the same k values that
    // StageCoefficientsAgreeWithTheirCutoffs checks in metalStageK.
    Filter f1 { g1, 1 / 0.7 }, f2 { g2, 1 / 0.8 }, f3 { g3, 1.0 };
    // Phases stay in float so that their rounding, and therefore each square's sign flip, matches
    // the table's own arithmetic.
    float phase[8] {};
    float inc[8] {};
    for (int o = 0; o < 6; ++o)
        inc[o] = static_cast<float>(recipe.squareHz[static_cast<std::size_t>(o)] / 32000.0);
    // The two extra oscillators at 2380 and 3270 Hz feed only the ride's sine partials.
    inc[6] = static_cast<float>(2380.0 / 32000.0);
    inc[7] = static_cast<float>(3270.0 / 32000.0);
    std::uint32_t noise = recipe.noiseSeed & 0x7FFFFFFFu;

    std::vector<double> out(vx::metalTableLength);
    for (int n = 0; n < vx::metalTableLength; ++n)
    {
        for (int o = 0; o < 8; ++o)
        {
            phase[o] += inc[o];
            // Subtracting the floor wraps each phase into [0, 1).
            phase[o] -= std::floor(phase[o]);
        }
        double squares = 0;
        for (int o = 0; o < 6; ++o)
            squares += phase[o] < 0.5f ? 1 : -1;
        for (int i = 0; i < 6; ++i)
            noise = vx::Noise::step(noise);
        f1.tick(squares * recipe.squareMix + ((noise & 1) ? recipe.noiseAmplitude : -recipe.noiseAmplitude));
        f2.tick(f1.high);
        f3.tick(f2.high);
        const double v = f2.high * 0.8 + f3.band * 0.6;
        // t is the entry's time at the 32 kHz table rate.
        const double t = n / 32000.0;
        const double twoPi = 2 * std::numbers::pi;
        switch (id)
        {
        case MetalTableId::Hat:
            out[n] = std::exp(-t / 3) * v;
            break;
        case MetalTableId::Crash:
            // The 4 ms attack term is exactly 0 at t = 0, which gives the crash its silent first
            // entry.
            out[n] = std::exp(-t / 3) * (1 - std::exp(-t / 0.004)) * v;
            break;
        case MetalTableId::Ride:
            // Each sine partial fades with a 0.6 s time constant. An extra quarter of the level
            // falls away over 50 ms, on top of the shared 3 s decay.
            out[n] = (0.75 + 0.25 * std::exp(-t / 0.05)) * std::exp(-t / 3) *
                     (v + (0.35 * std::sin(twoPi * phase[6]) + 0.22 * std::sin(twoPi * phase[7])) * std::exp(-t / 0.6));
            break;
        }
    }
    // The 1e-6 floor keeps an all-zero table from dividing by zero.
    double peak = 1e-6;
    for (const double s : out)
        peak = std::max(peak, std::fabs(s));
    std::vector<int> codes;
    for (const double s : out)
    {
        const double w = s / peak * 0.98;
        // Log companding: sign(w)·log(1 + 15|w|)/log 16, scaled to 31 and rounded. The normalised
        // peak w = 0.98 gives log 15.7/log 16 ≈ 0.993, so 30.8 rounds to 31.
        codes.push_back(
            static_cast<int>(std::round(std::copysign(std::log(1 + 15 * std::fabs(w)), w) / std::log(16.0) * 31)));
    }
    return codes;
}
} // namespace

TEST(MetalTables, StageCoefficientsAgreeWithTheirCutoffs)
{
    const struct
    {
        MetalTableId id;
        double cutoffHz[3];
    } cases[] = {
        { MetalTableId::Hat, { 6800, 7600, 9000 } },
        { MetalTableId::Crash, { 4200, 3600, 9000 } },
        { MetalTableId::Ride, { 4200, 3600, 2600 } },
    };
    const double q[3] = { 0.7, 0.8, 1.0 };
    for (const auto& c : cases)
        for (int s = 0; s < 3; ++s)
        {
            // The stored g are 7-digit prints of tan(π·fc/32000), so they agree to that many digits.
            const double exact = std::tan(std::numbers::pi * c.cutoffHz[s] / 32000.0);
            EXPECT_NEAR(vx::metalRecipe(c.id).stageG[static_cast<std::size_t>(s)], exact, 1.5e-7) << c.cutoffHz[s];
            EXPECT_EQ(vx::metalStageK[static_cast<std::size_t>(s)], static_cast<float>(1.0 / q[s]));
        }
}

TEST(MetalTables, CodesStayInSixBitsAndReachFullScale)
{
    for (const MetalTableId id : allTables)
    {
        const auto& codes = table(id);
        ASSERT_EQ(codes.size(), static_cast<std::size_t>(vx::metalTableLength));
        const auto [lo, hi] = std::minmax_element(codes.begin(), codes.end());
        EXPECT_GE(*lo, -31);
        EXPECT_LE(*hi, 31);
        // Because the peak is normalised to 0.98, the largest magnitude always rounds to 31, so at
        // least one code must reach ±31.
        EXPECT_EQ(std::max(-*lo, +*hi), 31) << static_cast<int>(id);
    }
}

TEST(MetalTables, FollowTheFormulasWithinRounding)
{
    // Rows are Hat, Crash, Ride and columns are the three stages, repeating the stored g values to
    // seven digits.
    const double g[3][3] = { { 0.7883364, 0.9243906, 1.2185035 },
                             { 0.4374090, 0.3689195, 1.2185035 },
                             { 0.4374090, 0.3689195, 0.2609465 } };
    for (const MetalTableId id : allTables)
    {
        const int t = static_cast<int>(id);
        const auto reference = referenceCodes(id, g[t][0], g[t][1], g[t][2]);
        const auto& codes = table(id);
        int differing = 0;
        for (std::size_t n = 0; n < codes.size(); ++n)
        {
            ASSERT_LE(std::abs(codes[n] - reference[n]), 1) << "table " << t << " entry " << n;
            differing += codes[n] != reference[n] ? 1 : 0;
        }
        // Single precision moves a code only where the exact value sits right on a rounding boundary.
        EXPECT_LE(differing, 10) << t;
    }
}

TEST(MetalTables, AreTheSameOnEveryBuild)
{
    // Checked against the formulas above; a change here changes the instrument's sound.
    const struct
    {
        MetalTableId id;
        std::uint32_t hash;
        int first[8];
    } golden[] = {
        { MetalTableId::Hat, 0xfafe4967u, { 14, -23, 16, 18, 8, -25, 21, -12 } },
        { MetalTableId::Crash, 0x737d7fefu, { 0, -1, -1, 2, -1, 1, 3, 0 } },
        { MetalTableId::Ride, 0x1b012b23u, { 26, -13, -17, 20, 5, 16, 18, -10 } },
    };
    for (const auto& g : golden)
    {
        const auto rebuilt = vx::buildMetalTable(g.id);
        // Building a second time must reproduce the cached table, so the generator carries no
        // hidden state between builds.
        EXPECT_EQ(rebuilt, table(g.id));
        EXPECT_EQ(fnv1a(rebuilt), g.hash) << static_cast<int>(g.id);
        for (std::size_t n = 0; n < 8; ++n)
            EXPECT_EQ(rebuilt[n], g.first[n]) << static_cast<int>(g.id) << " entry " << n;
    }
}

TEST(MetalTables, EveryThreadGetsTheOneSetOfTheProcess)
{
    // Threads that ask while the first build runs wait for it; none builds a set of its own.
    constexpr int threads = 4;
    std::vector<const vx::MetalTables*> seen(threads);
    std::vector<std::thread> askers;
    for (int t = 0; t < threads; ++t)
        askers.emplace_back([&seen, t] { seen[static_cast<std::size_t>(t)] = &vx::sharedMetalTables(); });
    for (auto& asker : askers)
        asker.join();
    for (const auto* tables : seen)
        EXPECT_EQ(tables, seen.front());
    for (const auto id : allTables)
    {
        const auto shared = (*seen.front())[id];
        EXPECT_TRUE(std::equal(shared.begin(), shared.end(), table(id).begin(), table(id).end()));
    }
}

TEST(MetalTables, OnlyTheCrashFadesIn)
{
    const auto loudestOfFirst = [](MetalTableId id, std::size_t n)
    {
        const auto& codes = table(id);
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i)
            peak = std::max(peak, std::abs(codes[i]));
        return peak;
    };
    // The crash's 4 ms attack: silence at its first entry, barely above it for the first few.
    EXPECT_EQ(table(MetalTableId::Crash)[0], 0);
    EXPECT_LE(loudestOfFirst(MetalTableId::Crash, 4), 2);
    EXPECT_GE(loudestOfFirst(MetalTableId::Hat, 4), 16);
    EXPECT_GE(loudestOfFirst(MetalTableId::Ride, 4), 16);
}
