#include "RingOut.h"
#include "Denormals.h"
#include "Kit.h"

#include <gtest/gtest.h>

namespace
{
// A state that halves toward a floor and, once there, flips the sign of a second part every tick, as an
// integrator does whose share of the output has flushed to zero.
struct Toy
{
    int level = 64;
    int flip = 3;

    bool operator==(const Toy&) const = default;
};

void toyStep(Toy& t)
{
    if (t.level > 1)
        t.level /= 2;
    else
        t.flip = -t.flip;
}
} // namespace

TEST(RingOut, FindsATwoTickLoopAndFollowsItWithoutComputing)
{
    Toy computed;
    Toy looped;
    vx::RingOut<Toy> ringOut { looped };
    ringOut.change(looped, [](Toy&) {});
    int steps = 0;
    const auto countedStep = [&](Toy& t)
    {
        ++steps;
        toyStep(t);
    };
    for (int tick = 0; tick < 40; ++tick)
    {
        toyStep(computed);
        ASSERT_EQ(ringOut.tick(looped, countedStep), computed) << tick;
    }
    // Six halvings, then two flips to see the loop close.
    EXPECT_EQ(steps, 8);
    EXPECT_TRUE(ringOut.steady(looped, [](const Toy& t) { return t.level; }));
    EXPECT_FALSE(ringOut.steady(looped, [](const Toy& t) { return t.flip; }));

    for (const int skipped : { 1, 2, 7 })
    {
        for (int i = 0; i < skipped; ++i)
            toyStep(computed);
        ringOut.skip(skipped);
        toyStep(computed);
        EXPECT_EQ(ringOut.tick(looped, countedStep), computed) << skipped;
    }

    // A change from outside lands on the current state, and the old states say nothing about the new ones.
    ringOut.change(looped, [](Toy& t) { t.level = 64; });
    computed.level = 64;
    EXPECT_EQ(looped, computed);
    toyStep(computed);
    EXPECT_EQ(ringOut.tick(looped, toyStep), computed);
    EXPECT_FALSE(ringOut.steady(looped, [](const Toy& t) { return t.level; }));
}

TEST(RingOut, EveryVoiceComesToRestAfterItsHitsRingOut)
{
    if (!vx::FlushDenormals::supported)
        GTEST_SKIP() << "without denormal flushing the filters may take far longer to settle";
    const vx::FlushDenormals flush;

    vx::Kit kit;
    kit.build();
    kit.prepare(48000.0, 1.0f);
    constexpr int block = 512;
    std::vector<float> left(block);
    std::vector<float> right(block);
    for (const float tune : { -24.0f, 0.0f, 7.0f, 24.0f })
    {
        kit.knobs.tune.fill(tune);
        std::vector<vx::Ev> hits;
        for (int inst = 0; inst < vx::numInstruments; ++inst)
            hits.push_back({ 0, inst, 1.0f, 1.0f });
        kit.render(hits.data(), static_cast<int>(hits.size()), block, {}, { left.data(), right.data() }, 1.0f);
        // Long enough for the slowest sample voice at this tune and then its filter's ring-out.
        for (int b = 0; b < 30 * 48000 / block; ++b)
            kit.render(nullptr, 0, block, {}, { left.data(), right.data() }, 1.0f);

        EXPECT_TRUE(kit.bassDrum.resting()) << tune;
        EXPECT_TRUE(kit.snareDrum.resting()) << tune;
        EXPECT_TRUE(kit.lowTom.resting() && kit.midTom.resting() && kit.hiTom.resting()) << tune;
        EXPECT_TRUE(kit.rimShot.resting()) << tune;
        EXPECT_TRUE(kit.handClap.resting()) << tune;
        EXPECT_TRUE(kit.hatVoice.resting() && kit.crashVoice.resting() && kit.rideVoice.resting()) << tune;
    }
}
