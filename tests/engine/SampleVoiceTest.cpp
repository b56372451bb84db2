#include "SampleVoice.h"
#include "Knobs.h"
#include "MetalTables.h"
#include "Svf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using vx::CC;
using vx::CH;
using vx::OH;
using vx::RC;

// A full-length table that walks through every code, so the read position shows in the output.
std::vector<std::int8_t> rampTable()
{
    std::vector<std::int8_t> codes(vx::metalTableLength);
    for (std::size_t n = 0; n < codes.size(); ++n)
        codes[n] = static_cast<std::int8_t>(static_cast<int>(n % 63) - 31);
    return codes;
}

vx::Knobs knobsWith(int inst, float decay, float tune)
{
    vx::Knobs knobs;
    knobs.tune[static_cast<std::size_t>(inst)] = tune;
    switch (inst)
    {
    case CH:
        knobs.chDecay = decay;
        break;
    case OH:
        knobs.ohDecay = decay;
        break;
    case CC:
        knobs.ccDecay = decay;
        break;
    default:
        knobs.rcDecay = decay;
        break;
    }
    return knobs;
}

// Ticks until the voice stops; returns the number of ticks it played.
long ticksUntilStopped(vx::SampleVoice& voice, long limit)
{
    long n = 0;
    while (voice.playing() && n < limit)
    {
        voice.tick();
        ++n;
    }
    return n;
}

class SampleVoiceTest : public ::testing::Test
{
protected:
    static constexpr double rate = 48000.0;
    std::vector<std::int8_t> codes = rampTable();
    vx::SampleVoice voice;

    void SetUp() override { voice.prepare(rate, codes); }
};
} // namespace

TEST(SampleVoiceExpansion, InvertsTheCompanding)
{
    EXPECT_EQ(vx::expandMetalCode(31), 1.0f);
    EXPECT_EQ(vx::expandMetalCode(-31), -1.0f);
    EXPECT_EQ(vx::expandMetalCode(0), 0.0f);
    for (int c = -31; c <= 31; ++c)
    {
        const float f = static_cast<float>(c) / 31.0f;
        const float magnitude = (std::pow(16.0f, std::fabs(f)) - 1.0f) / 15.0f;
        EXPECT_EQ(vx::expandMetalCode(static_cast<std::int8_t>(c)), c < 0 ? -magnitude : magnitude) << c;
    }
    // Codes a 6-bit table cannot hold play as its loudest ones.
    EXPECT_EQ(vx::expandMetalCode(127), 1.0f);
    EXPECT_EQ(vx::expandMetalCode(-128), -1.0f);
}

TEST(SampleVoice, PlaysTableThroughEnvelopeAndSmoothingFilter)
{
    // At a 32 kHz host rate tune 0 reads one entry a sample, +12 two, -12 each entry twice.
    const struct
    {
        float tune;
        double step;
    } cases[] = { { 0.0f, 1.0 }, { 12.0f, 2.0 }, { -12.0f, 0.5 } };
    const auto codes = rampTable();
    for (const auto& c : cases)
    {
        vx::SampleVoice voice;
        voice.prepare(32000.0, codes);
        voice.trigger(CH, 1.0f, knobsWith(CH, 0.0f, c.tune));

        // Closed hi-hat at decay 0: T = 0.02 s, lengthened by the table's own fade.
        const float envelopeSeconds = 1.0f / (1.0f / 0.02f - 0.048309177f);
        const auto coefficient = static_cast<float>(std::exp(-6.907755278982137 / (envelopeSeconds * 32000.0)));
        vx::SVF reference;
        reference.set(vx::svfCoefficient(32000.0, 0.42 * 32000.0), 1.6666666f);
        float envelope = 1.0f;
        for (int n = 0; n < 400; ++n)
        {
            const auto entry = static_cast<std::size_t>(n * c.step);
            reference.tick(vx::expandMetalCode(codes[entry]) * envelope * 0.95f);
            envelope *= coefficient;
            ASSERT_EQ(voice.tick(), reference.low) << "tune " << c.tune << " sample " << n;
        }
    }
}

TEST_F(SampleVoiceTest, StopsWhenEnvelopeOrTableRunsOut)
{
    const struct
    {
        int inst;
        float decay;
        float tune;
        double seconds;
    } cases[] = {
        { OH, 1.0f, 0.0f, 6.2 },      // T' = 8.449 s, but the table ends first
        { OH, 1.0f, 24.0f, 1.55 },    // four times the speed
        { CC, 1.0f, -24.0f, 14.082 }, // a quarter of the speed: the envelope reaches 1e-5 at 5/3 T'
        { RC, 0.0f, 0.0f, 0.50735 },  // T = 0.3 s, T' = 0.30441 s
        { CH, 0.4f, 0.0f, 0.14729 },  // T = 0.088 s, T' = 0.088376 s
    };
    for (const auto& c : cases)
    {
        voice.trigger(c.inst, 1.0f, knobsWith(c.inst, c.decay, c.tune));
        const long played = ticksUntilStopped(voice, 2'000'000);
        // A single-precision coefficient this close to 1 shifts long fades by under a tenth of a percent.
        EXPECT_NEAR(static_cast<double>(played) / rate, c.seconds, c.seconds * 1e-3) << c.inst << " " << c.tune;
    }
}

TEST_F(SampleVoiceTest, EitherHiHatCutsTheOther)
{
    const struct
    {
        int ringing;
        int cutBy;
    } cases[] = { { OH, CH }, { CH, OH } };
    const vx::Knobs knobs = knobsWith(OH, 1.0f, 0.0f);
    for (const auto& c : cases)
    {
        voice.trigger(c.ringing, 1.0f, knobs);
        for (int n = 0; n < 1000; ++n)
            voice.tick();
        voice.trigger(c.cutBy, 0.8f, knobs);

        vx::SampleVoice fresh;
        fresh.prepare(rate, codes);
        fresh.trigger(c.cutBy, 0.8f, knobs);
        // Once the smoothing filter has forgotten the old hit, both play the new one from the table's start.
        long n = 0;
        for (; voice.playing() || fresh.playing(); ++n)
        {
            const float y = voice.tick();
            const float expected = fresh.tick();
            if (n >= 64)
            {
                ASSERT_NEAR(y, expected, 1e-6f) << "sample " << n;
            }
            ASSERT_EQ(voice.playing(), fresh.playing()) << "sample " << n;
        }
        EXPECT_GT(n, 0);
    }
}

TEST_F(SampleVoiceTest, SilenceFadesOutWithinFiveMillisecondsUntilTheNextHit)
{
    const vx::Knobs knobs = knobsWith(CC, 1.0f, 0.0f);
    voice.trigger(CC, 1.0f, knobs);
    for (int n = 0; n < 100; ++n)
        voice.tick();
    voice.silence();
    // 100 dB down at 60 dB per 5 ms.
    EXPECT_NEAR(static_cast<double>(ticksUntilStopped(voice, 1'000'000)), 5.0 / 3.0 * 0.005 * rate, 2.0);

    voice.trigger(CC, 1.0f, knobs);
    EXPECT_GT(ticksUntilStopped(voice, 1'000'000), static_cast<long>(6 * rate));
}

TEST(SampleVoice, WithoutTableStaysSilent)
{
    vx::SampleVoice voice;
    voice.trigger(CC, 1.0f, vx::Knobs {});
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(voice.tick(), 0.0f);
    EXPECT_FALSE(voice.playing());
}

TEST(SampleVoice, FiniteAndBoundedAtAnyRateAndKnob)
{
    // Alternating full-scale codes, retriggered while ringing: the hardest input for the smoothing filter.
    std::vector<std::int8_t> codes(vx::metalTableLength);
    for (std::size_t n = 0; n < codes.size(); ++n)
        codes[n] = n % 2 == 0 ? 31 : -31;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float extremes[] = { -1000.0f, -24.0f, 0.0f, 24.0f, 1000.0f, nan };
    const double rates[] = { 0.0, 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0, 1.0e12, nan };
    for (const double r : rates)
    {
        vx::SampleVoice voice;
        voice.prepare(r, codes);
        for (const int inst : { CH, OH, CC, RC })
            for (const float knob : extremes)
            {
                voice.trigger(inst, 1.4f, knobsWith(inst, knob, knob));
                for (int n = 0; n < 2000; ++n)
                {
                    if (n == 1500)
                        voice.silence();
                    const float y = voice.tick();
                    ASSERT_TRUE(std::isfinite(y)) << r << " " << inst << " " << knob;
                    ASSERT_LE(std::fabs(y), 2.0f * 1.4f) << r << " " << inst << " " << knob;
                }
            }
    }
}
