/*
 * Tests how the kit turns sequencer hits into sound: the gain and accent of a hit, stable sorting
 * of event lists, the state a kit starts and prepares with, and sample-exact triggering. It also
 * covers the shared hi-hat voice, routing of each sound to the main bus, its own bus or nowhere,
 * silence requests, gliding levels and volume, non-finite output, mono output, events outside a
 * block, and a dense stress run. The fixture prepares one kit at 48 kHz for each test. renderMain
 * sorts a copy of the events, renders one block with an empty routing so every sound reaches the
 * main bus, and returns the left channel. Tests that compare two renders use fresh kits for both,
 * so level smoothing starts from the same zero in each.
 */
#include "Kit.h"
#include "Hits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr std::size_t instCount = vx::numInstruments;

void prepareKit(vx::Kit& kit, double sampleRate = rate)
{
    kit.prepare(sampleRate, 1.0f);
}

// Output channels of one render: main stereo and a stereo pair per sound.
struct Buses
{
    // The members are built in declaration order, so mainRight, ownLeft and ownRight can copy
    // members already made. Every channel ends up n samples long and filled with fill. Reordering
    // the fields would copy vectors not yet built.
    explicit Buses(int n, float fill = 0.0f)
        : mainLeft(static_cast<std::size_t>(n), fill), mainRight(mainLeft), ownLeft(vx::numSounds, mainLeft),
          ownRight(ownLeft)
    {
    }

    // These are pointers into the vectors. They stay valid only while this Buses lives and its
    // vectors keep their size.
    vx::BusChannels main() { return { mainLeft.data(), mainRight.data() }; }
    vx::BusChannels own(int sound)
    {
        return { ownLeft[static_cast<std::size_t>(sound)].data(), ownRight[static_cast<std::size_t>(sound)].data() };
    }

    std::vector<float> mainLeft;
    std::vector<float> mainRight;
    std::vector<std::vector<float>> ownLeft;
    std::vector<std::vector<float>> ownRight;
};

// A sound given its own bus is left off the main bus, as the routing test below checks.
vx::Routing everySoundOwn(Buses& buses)
{
    vx::Routing routing {};
    for (int s = 0; s < vx::numSounds; ++s)
        routing[static_cast<std::size_t>(s)].own = buses.own(s);
    return routing;
}

class KitTest : public ::testing::Test
{
protected:
    void SetUp() override { prepareKit(kit); }

    // Renders one block to a stereo main bus with every sound on it; returns the left channel.
    std::vector<float> renderMain(vx::Kit& target, std::vector<vx::Ev> events, int n)
    {
        Buses buses(n);
        vx::sortEvents(events.data(), static_cast<int>(events.size()));
        target.render(events.data(), static_cast<int>(events.size()), n, {}, buses.main(), vx::volumeTarget(1.0f));
        return buses.mainLeft;
    }

    std::vector<float> renderMain(std::vector<vx::Ev> events, int n) { return renderMain(kit, std::move(events), n); }

    vx::Kit kit;
};

// The peak is the largest absolute value in the range from one index up to, not including, the
// other. An empty range gives 0.
float peak(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    float p = 0.0f;
    for (std::size_t i = from; i < to; ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

float peak(const std::vector<float>& x)
{
    return peak(x, 0, x.size());
}

// The default gain 0.64 is baseGain(0.72), per the table below.
vx::Ev hit(int pos, int inst, float vel = 0.72f, float gain = 0.64f)
{
    return { pos, inst, vel, gain };
}
} // namespace

TEST(Hits, BaseGainOfSequencerLevelsAndOutOfRange)
{
    struct Case
    {
        float level;
        float gain;
    };
    // The values fit (level / 0.9)² with level clamped to 0..2.25 and NaN taken as 0. For example,
    // 0.72 / 0.9 = 0.8 gives 0.64, and 10 is capped at 2.5² = 6.25.
    const Case cases[] = {
        { 0.72f, 0.64f },      { 1.0f, 1.2345680f }, { 0.396f, 0.1936f },
        { 0.55f, 0.3734568f }, { 0.0f, 0.0f },       { -0.3f, 0.0f },
        { 2.25f, 6.25f },      { 10.0f, 6.25f },     { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(vx::baseGain(c.level), c.gain, 1e-6f) << c.level;
}

TEST(Hits, AccentRaisesLevelAndGainByTotalAccent)
{
    // This is 10^(15/20) ≈ 5.62.
    const float fullAccentGain = std::pow(10.0f, 0.75f); // +15 dB
    for (const float level : { 0.396f, 0.55f, 0.72f, 1.0f })
    {
        const vx::Ev plain = vx::makeHit(7, vx::SD, level, false, 1.0f);
        EXPECT_EQ(plain.pos, 7);
        EXPECT_EQ(plain.inst, vx::SD);
        EXPECT_EQ(plain.vel, level);
        EXPECT_EQ(plain.gain, vx::baseGain(level));

        const vx::Ev full = vx::makeHit(7, vx::SD, level, true, 1.0f);
        EXPECT_FLOAT_EQ(full.vel, 1.4f * level);
        EXPECT_FLOAT_EQ(full.gain, fullAccentGain * plain.gain);
        EXPECT_NEAR(full.gain / plain.gain, 5.62f, 0.01f);

        const vx::Ev none = vx::makeHit(7, vx::SD, level, true, 0.0f);
        EXPECT_EQ(none.vel, plain.vel);
        EXPECT_EQ(none.gain, plain.gain);

        // A total accent outside 0..1 acts as the nearest end.
        EXPECT_EQ(vx::makeHit(7, vx::SD, level, true, 3.0f).gain, full.gain);
        EXPECT_EQ(vx::makeHit(7, vx::SD, level, true, std::numeric_limits<float>::quiet_NaN()).gain, plain.gain);
    }
    // −100 dB gives exactly zero, while −99 dB still gives 10^(−99/20) ≈ 1.12e-5.
    EXPECT_EQ(vx::dbToGain(-100.0f), 0.0f);
    EXPECT_NEAR(vx::dbToGain(-99.0f), 1.1220185e-5f, 1e-10f);
    EXPECT_EQ(vx::dbToGain(0.0f), 1.0f);
}

TEST(Hits, SortKeepsInsertionOrderOfEqualPositionsInLongLists)
{
    // Far more than the sixteen events up to which a library sort would happen to keep the order.
    std::vector<vx::Ev> events;
    for (int i = 0; i < vx::maxEventsPerBlock; ++i)
        events.push_back({ (i * 7) % 5 - 1, i % vx::numInstruments, static_cast<float>(i), -1.0f });
    vx::sortEvents(events.data(), static_cast<int>(events.size()));
    for (std::size_t i = 1; i < events.size(); ++i)
    {
        ASSERT_LE(events[i - 1].pos, events[i].pos) << i;
        if (events[i - 1].pos == events[i].pos)
        {
            ASSERT_LT(events[i - 1].vel, events[i].vel) << i;
        }
    }
    // An empty, null list must be accepted.
    vx::sortEvents(nullptr, 0);
}

TEST_F(KitTest, StartsAndPreparesAsTheMachineDoes)
{
    vx::Kit fresh;
    // A fresh kit has every level at zero, so sounds fade in from silence. Its trigger gains start
    // at 1.
    EXPECT_EQ(fresh.volSmooth, 0.6f);
    EXPECT_EQ(fresh.tables, nullptr);
    EXPECT_FALSE(fresh.hatOpen);
    for (std::size_t i = 0; i < instCount; ++i)
    {
        EXPECT_EQ(fresh.trigGain[i], 1.0f);
        EXPECT_EQ(fresh.levelSmooth[i], 0.0f);
        EXPECT_FALSE(fresh.killVoices[i]);
    }

    // Preparation takes the process's tables and picks the noise steps for the rate.
    fresh.prepare(44100.0, 0.5f);
    EXPECT_EQ(fresh.tables, &vx::sharedMetalTables());
    // The noise step count depends on the rate: 7 at 44.1 kHz.
    EXPECT_EQ(fresh.noise.steps(), 7);
    // 0.5 squared times 0.85 is 0.2125.
    EXPECT_FLOAT_EQ(fresh.volSmooth, 0.85f * 0.25f);
    EXPECT_EQ(fresh.lowTom.baseFrequency, 98.0f);
    EXPECT_EQ(fresh.hiTom.baseFrequency, 205.0f);
}

TEST_F(KitTest, HitLandsAtItsExactSample)
{
    constexpr int pos = 100;
    for (int inst = 0; inst < vx::numInstruments; ++inst)
    {
        // The crash table opens with silent codes (its 4 ms attack), so its first sample is 0 by itself.
        if (inst == vx::CC)
            continue;
        // A fresh kit for each instrument keeps earlier hits from ringing into the block.
        vx::Kit k;
        prepareKit(k);
        const auto out = renderMain(k, { hit(pos, inst) }, 400);
        const auto first = std::find_if(out.begin(), out.end(), [](float x) { return x != 0.0f; }) - out.begin();
        EXPECT_EQ(first, pos) << inst;
    }
}

TEST_F(KitTest, LaterOfTwoHitsAtTheSameSampleWins)
{
    for (int inst = 0; inst < vx::numInstruments; ++inst)
    {
        const vx::Ev soft = hit(50, inst, 0.396f, 0.1936f);
        const vx::Ev strong = hit(50, inst, 1.0f, 1.2345680f);
        vx::Kit both;
        prepareKit(both);
        vx::Kit alone;
        prepareKit(alone);
        EXPECT_EQ(renderMain(both, { soft, strong }, 2000), renderMain(alone, { strong }, 2000)) << inst;
        // The trigger gain left behind is the later hit's gain, not the earlier one or a sum.
        EXPECT_EQ(both.trigGain[static_cast<std::size_t>(inst)], strong.gain) << inst;
    }
}

TEST_F(KitTest, EitherHiHatTakesOverTheSharedVoiceAndBothGains)
{
    struct Case
    {
        int ringing;
        int cutting;
    };
    for (const Case c : { Case { vx::OH, vx::CH }, Case { vx::CH, vx::OH } })
    {
        vx::Kit k;
        prepareKit(k);
        renderMain(k, { hit(0, c.ringing, 0.72f, 0.64f) }, 1000);
        renderMain(k, { hit(10, c.cutting, 1.0f, 1.2345680f) }, 100);
        // Open and closed hi-hats share one voice. The later hit sets hatOpen and writes its gain
        // into both hats' trigger gains.
        EXPECT_EQ(k.hatOpen, c.cutting == vx::OH);
        EXPECT_EQ(k.trigGain[vx::CH], 1.2345680f);
        EXPECT_EQ(k.trigGain[vx::OH], 1.2345680f);
    }

    // A short closed hi-hat ends a long open one at once, where a voice of its own would ring on.
    kit.knobs.ohDecay = 1.0f;
    kit.knobs.chDecay = 0.0f;
    vx::Kit openOnly;
    prepareKit(openOnly);
    openOnly.knobs = kit.knobs;
    // This uses the fixture kit with the long open and short closed decays set just above.
    // Comparing the stretch from 6000 to 12000 looks well after the closed hat at 2000.
    const auto withClosed = renderMain({ hit(0, vx::OH), hit(2000, vx::CH) }, 12000);
    const auto ringing = renderMain(openOnly, { hit(0, vx::OH) }, 12000);
    EXPECT_LT(peak(withClosed, 6000, 12000), 1e-3f * peak(ringing, 6000, 12000));
}

TEST_F(KitTest, RoutesEachSoundToMainOwnBusOrNowhere)
{
    constexpr int n = 1500;
    // Leftover 0.25 on the main bus means it was not overwritten. Missing 0.25 on an own bus means
    // it was not added to.
    constexpr float preset = 0.25f; // own buses are added to, the main bus is written
    for (const int inst : { vx::BD, vx::OH, vx::RC })
    {
        vx::Kit reference;
        prepareKit(reference);
        const auto alone = renderMain(reference, { hit(20, inst) }, n);
        const auto sound = static_cast<std::size_t>(vx::soundOf(inst));

        struct Case
        {
            bool muted;
            bool own;
            bool ownStereo;
        };
        // The cases are: main bus only; own stereo bus; own bus with its right channel null, where
        // the right channel must stay at preset; and muted without and with an own bus, where the
        // sound reaches no bus.
        for (const Case c : { Case { false, false, true }, Case { false, true, true }, Case { false, true, false },
                              Case { true, false, true }, Case { true, true, true } })
        {
            vx::Kit k;
            prepareKit(k);
            Buses buses(n, preset);
            vx::Routing routing {};
            // Every other sound has its own bus too, so a sound sent to the wrong bus shows.
            for (std::size_t s = 0; s < routing.size(); ++s)
                routing[s].own = buses.own(static_cast<int>(s));
            routing[sound].muted = c.muted;
            if (!c.own)
                routing[sound].own = {};
            else if (!c.ownStereo)
                routing[sound].own.right = nullptr;
            const vx::Ev ev = hit(20, inst);
            k.render(&ev, 1, n, routing, buses.main(), vx::volumeTarget(1.0f));

            const bool onMain = !c.muted && !c.own;
            const bool onOwn = !c.muted && c.own;
            for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
            {
                const float mainExpected = onMain ? alone[j] : 0.0f;
                ASSERT_EQ(buses.mainLeft[j], mainExpected) << inst << " " << j;
                ASSERT_EQ(buses.mainRight[j], mainExpected) << inst << " " << j;
                ASSERT_EQ(buses.ownLeft[sound][j], preset + (onOwn ? alone[j] : 0.0f)) << inst << " " << j;
                ASSERT_EQ(buses.ownRight[sound][j], preset + (onOwn && c.ownStereo ? alone[j] : 0.0f));
                for (std::size_t s = 0; s < routing.size(); ++s)
                {
                    if (s != sound)
                    {
                        ASSERT_EQ(buses.ownLeft[s][j], preset) << inst << " " << s;
                    }
                }
            }
            // This makes sure the reference is audible, so the equalities above cannot pass on
            // silence alone.
            EXPECT_GT(peak(alone), 0.01f) << inst;
        }
    }
}

TEST_F(KitTest, SilenceCatchesHitsOfTheSameSampleAndFadesTheMetalVoices)
{
    constexpr int n = 4800; // 100 ms
    constexpr std::size_t fiveMs = 240;
    std::vector<vx::Ev> events;
    for (const int inst : { vx::BD, vx::SD, vx::LT, vx::MT, vx::HT, vx::RS, vx::CP, vx::OH, vx::CC, vx::RC })
        events.push_back(hit(0, inst, 1.0f, 1.2345680f));

    vx::Kit reference;
    prepareKit(reference);
    Buses loud(n);
    reference.render(events.data(), static_cast<int>(events.size()), n, everySoundOwn(loud), loud.main(),
                     vx::volumeTarget(1.0f));

    Buses silenced(n);
    kit.requestSilence();
    kit.render(events.data(), static_cast<int>(events.size()), n, everySoundOwn(silenced), silenced.main(),
               vx::volumeTarget(1.0f));
    for (const bool kill : kit.killVoices)
        EXPECT_FALSE(kill);

    for (int s = 0; s < vx::numSounds; ++s)
    {
        const auto& out = silenced.ownLeft[static_cast<std::size_t>(s)];
        const float loudPeak = peak(loud.ownLeft[static_cast<std::size_t>(s)]);
        ASSERT_GT(loudPeak, 1e-3f) << s;
        // Sounds ordered before the closed hi-hat's sound must fall below 1e-4 of their loud peak.
        // The closed hi-hat's sound and those after it take the other branch.
        if (s < vx::soundOf(vx::CH))
        {
            EXPECT_LT(peak(out), 1e-4f * loudPeak) << s;
        }
        else
        {
            // The metal voices fade out over 5 ms instead of clicking off.
            EXPECT_GT(peak(out, fiveMs / 2, fiveMs), 0.0f) << s;
            // At 48 kHz this means still sounding between samples 120 and 240, and below 1e-3 of
            // the loud peak from sample 480 on.
            EXPECT_LT(peak(out, 2 * fiveMs, out.size()), 1e-3f * loudPeak) << s;
        }
    }

    // The flags are spent: the next block's hits play.
    const auto next = renderMain({ hit(0, vx::SD) }, 500);
    EXPECT_GT(peak(next), 1e-3f);
}

TEST_F(KitTest, LevelAndVolumeGlideTowardTheirKnobs)
{
    // 0.998 per sample: a jump settles with a time constant of 500 samples.
    const float settled = 1.0f - std::exp(-1.0f);
    renderMain({}, 500);
    for (std::size_t i = 0; i < instCount; ++i)
    {
        // The level target is 1.6 × level². After 500 samples, 1 − 0.998^500 ≈ 0.632 of it is
        // reached.
        const float target = 1.6f * kit.knobs.level[i] * kit.knobs.level[i];
        EXPECT_NEAR(kit.levelSmooth[i] / target, settled, 0.002f) << i;
    }

    const float before = kit.levelSmooth[vx::BD];
    kit.knobs.level[vx::BD] = 0.0f;
    renderMain({}, 500);
    // Gliding toward zero, about 0.368 of the earlier value remains after another 500 samples.
    EXPECT_NEAR(kit.levelSmooth[vx::BD] / before, 1.0f - settled, 0.002f);

    // Re-preparation fades every sound in from nothing again.
    kit.prepare(rate, 1.0f);
    for (const float level : kit.levelSmooth)
        EXPECT_EQ(level, 0.0f);

    Buses buses(1);
    // One sample after preparing with volume 1 moves volSmooth from 0.85 by 0.0015 of the way
    // toward a target of zero.
    kit.render(nullptr, 0, 1, {}, buses.main(), vx::volumeTarget(0.0f));
    EXPECT_FLOAT_EQ(kit.volSmooth, 0.85f * (1.0f - 0.0015f));
}

TEST_F(KitTest, NonFiniteMainSumIsWrittenAsZero)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The crash hit next to the infinite bass drum shows that the whole main sum is replaced by
    // zero, not only the bad sound.
    const auto out = renderMain({ hit(0, vx::BD, 1.0f, inf), hit(0, vx::CC) }, 1000);
    EXPECT_EQ(peak(out), 0.0f);
}

TEST_F(KitTest, MonoMainBusGetsTheLeftChannel)
{
    vx::Kit stereo;
    prepareKit(stereo);
    const auto expected = renderMain(stereo, { hit(3, vx::CP) }, 800);
    // The value 9.0 shows that every sample of the mono buffer is overwritten.
    std::vector<float> mono(800, 9.0f);
    const vx::Ev ev = hit(3, vx::CP);
    kit.render(&ev, 1, 800, {}, { mono.data(), nullptr }, vx::volumeTarget(1.0f));
    EXPECT_EQ(mono, expected);
}

TEST_F(KitTest, EventsOutsideTheBlockApplyAtItsStartOrNever)
{
    constexpr int n = 600;
    vx::Kit reference;
    prepareKit(reference);
    const auto expected = renderMain(reference, { hit(0, vx::BD) }, n);
    // A hit at −40 plays as if at 0. Hits at n or later are dropped, so their trigger gains keep
    // the starting 1.0.
    const auto out = renderMain({ hit(-40, vx::BD), hit(n, vx::SD, 1.0f, 2.0f), hit(n + 100, vx::HT, 1.0f, 2.0f) }, n);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(kit.trigGain[vx::SD], 1.0f);
    EXPECT_EQ(kit.trigGain[vx::HT], 1.0f);
}

TEST_F(KitTest, AppliesEveryEventItIsGiven)
{
    // The 512-event limit belongs to the block's list; the kit plays whatever it is handed.
    constexpr int count = 3 * vx::maxEventsPerBlock;
    std::vector<vx::Ev> events;
    for (int i = 0; i < count; ++i)
        events.push_back(hit(i / 2, vx::RS, 0.72f, static_cast<float>(i)));
    renderMain(std::move(events), count);
    EXPECT_EQ(kit.trigGain[vx::RS], static_cast<float>(count - 1));
}

TEST(KitStress, DenseHitsAtEveryRateStayFiniteAndBounded)
{
    // A full-level hit at full accent plays at 35 times its voice (6.25 at +15 dB), 1.6 for a full level knob and
    // 0.85 for full volume: a few voices at that height, far below anything a runaway filter would reach.
    constexpr float bound = 100.0f;
    for (const double sampleRate : { 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0 })
        for (const float knob : { 0.0f, 1.0f })
        {
            vx::Kit kit;
            prepareKit(kit, sampleRate);
            kit.knobs.level.fill(1.0f);
            kit.knobs.tune.fill(knob > 0.5f ? 24.0f : -24.0f);
            kit.knobs.bdAttack = kit.knobs.bdDecay = kit.knobs.sdDecay = kit.knobs.sdSnappy = knob;
            kit.knobs.tomDecay.fill(knob);
            kit.knobs.chDecay = kit.knobs.ohDecay = kit.knobs.ccDecay = kit.knobs.rcDecay = knob;
            kit.knobs.totalAccent = 1.0f;

            // Every instrument at full accent every 20 ms, each at its own offset.
            const int n = 512;
            // At 8 kHz the spacing is 160 samples. Instrument k fires at sample k of every period.
            const int spacing = static_cast<int>(0.02 * sampleRate);
            // At 8 kHz this is 4000 / 512 = 7 whole blocks.
            const int blocks = static_cast<int>(0.5 * sampleRate) / n;
            Buses buses(n);
            float loudest = 0.0f;
            for (int b = 0; b < blocks; ++b)
            {
                std::vector<vx::Ev> events;
                for (int j = 0; j < n; ++j)
                {
                    const int t = b * n + j;
                    if (t % spacing < vx::numInstruments)
                        events.push_back(vx::makeHit(j, t % spacing, 1.0f, true, 1.0f));
                }
                // Own buses are added to, so they are cleared before each block.
                for (auto& own : buses.ownLeft)
                    std::fill(own.begin(), own.end(), 0.0f);
                for (auto& own : buses.ownRight)
                    std::fill(own.begin(), own.end(), 0.0f);
                // Half of the sounds on their own buses, where nothing replaces a value that is not finite.
                vx::Routing routing {};
                for (int s = 0; s < vx::numSounds; s += 2)
                    routing[static_cast<std::size_t>(s)].own = buses.own(s);
                kit.render(events.data(), static_cast<int>(events.size()), n, routing, buses.main(),
                           vx::volumeTarget(1.0f));
                // Only the main left channel and the even-numbered sounds' own left channels up to
                // 8 are checked.
                for (const auto* channel : { &buses.mainLeft, &buses.ownLeft[0], &buses.ownLeft[2], &buses.ownLeft[4],
                                             &buses.ownLeft[6], &buses.ownLeft[8] })
                    for (const float x : *channel)
                    {
                        ASSERT_TRUE(std::isfinite(x)) << sampleRate << " " << knob << " " << b;
                        loudest = std::max(loudest, std::fabs(x));
                    }
            }
            EXPECT_LE(loudest, bound) << sampleRate << " " << knob;
            std::printf("rate %g knob %g loudest %g\n", sampleRate, static_cast<double>(knob),
                        static_cast<double>(loudest));
        }
}
