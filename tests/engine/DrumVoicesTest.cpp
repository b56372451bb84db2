/*
 * Runs all seven drum voices through shared checks: bounded finite output at extreme knobs and
 * rates, one noise draw per sample while sounding, silence after silence(), and filter cutoffs
 * held at the clamp at 8 kHz. Voices prepares every member at one rate with one shared noise
 * source, and forEach visits them in a fixed order through a generic lambda. extremeKnobs sets
 * every tune to one value and every decay-like knob to another, so a single call covers a corner.
 */
#include "BassDrum.h"
#include "HandClap.h"
#include "RimShot.h"
#include "SnareDrum.h"
#include "Tom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace
{
// The five synthesized voices, ready to be prepared alike.
struct Voices
{
    vx::BassDrum bd;
    vx::SnareDrum sd;
    // Each tom is built with its own voice id.
    vx::Tom lt { vx::LT };
    vx::Tom mt { vx::MT };
    vx::Tom ht { vx::HT };
    vx::RimShot rs;
    vx::HandClap cp;

    void prepare(double rate, vx::Noise* noise)
    {
        bd.prepare(rate, noise);
        sd.prepare(rate, noise);
        lt.prepare(rate, noise);
        mt.prepare(rate, noise);
        ht.prepare(rate, noise);
        // The rim shot takes no noise source, and it is the one voice that draws none.
        rs.prepare(rate);
        cp.prepare(rate, noise);
    }

    template <typename Visit> void forEach(Visit&& visit)
    {
        visit(bd);
        visit(sd);
        visit(lt);
        visit(mt);
        visit(ht);
        visit(rs);
        visit(cp);
    }
};

vx::Knobs extremeKnobs(float tune, float decay)
{
    vx::Knobs knobs;
    knobs.tune.fill(tune);
    knobs.bdAttack = decay;
    knobs.bdDecay = decay;
    knobs.sdDecay = decay;
    knobs.sdSnappy = decay;
    knobs.tomDecay.fill(decay);
    return knobs;
}
} // namespace

TEST(DrumVoices, ExtremeInputsStayFiniteAndBounded)
{
    // Only the bass drum leaves saturation to the limiter; its click and tone peak well below this.
    constexpr float bassDrumBound = 20.0f;
    // 5 rates × 3 velocities × 2 tunes × 2 decays gives 60 corners, each with freshly prepared
    // voices.
    for (const double rate : { 8000.0, 22050.0, 44100.0, 96000.0, 384000.0 })
        for (const float vel : { 0.0f, 0.72f, 1.4f * 1.4f })
            for (const float tune : { -24.0f, 24.0f })
                for (const float decay : { 0.0f, 1.0f })
                {
                    vx::Noise noise;
                    noise.setSteps(vx::Noise::stepsFor(rate));
                    Voices voices;
                    voices.prepare(rate, &noise);
                    const auto knobs = extremeKnobs(tune, decay);
                    // A quarter second: 2000 samples at 8 kHz.
                    const auto samples = static_cast<int>(0.25 * rate);
                    voices.forEach(
                        [&](auto& voice)
                        {
                            const float bound =
                                std::is_same_v<std::decay_t<decltype(voice)>, vx::BassDrum> ? bassDrumBound : 1.0f;
                            for (int i = 0; i < samples; ++i)
                            {
                                // Retriggers land on a sounding voice at every phase of the hit.
                                if (i % (samples / 3) == 0)
                                    voice.trigger(vel, knobs);
                                const float y = voice.tick();
                                ASSERT_TRUE(std::isfinite(y)) << rate << " " << vel << " " << tune << " " << i;
                                ASSERT_LE(std::fabs(y), bound) << rate << " " << vel << " " << tune << " " << i;
                            }
                        });
                }
}

TEST(DrumVoices, SoundingNoiseVoicesDrawOneValuePerSample)
{
    vx::Noise noise;
    Voices voices;
    voices.prepare(48000.0, &noise);
    vx::Noise reference;
    voices.forEach(
        [&](auto& voice)
        {
            voice.trigger(1.0f, vx::Knobs {});
            for (int i = 0; i < 1000; ++i)
                voice.tick();
        });
    // Bass drum, snare, three toms and clap draw; the rim shot does not.
    for (int i = 0; i < 6 * 1000; ++i)
        reference.next();
    EXPECT_EQ(noise.state, reference.state);
}

TEST(DrumVoices, SilenceStopsEveryVoice)
{
    vx::Noise noise;
    Voices voices;
    voices.prepare(48000.0, &noise);
    vx::Knobs knobs = extremeKnobs(0.0f, 1.0f);
    voices.forEach(
        [&](auto& voice)
        {
            voice.trigger(1.0f, knobs);
            for (int i = 0; i < 100; ++i)
                voice.tick();
            voice.silence();
        });
    // After silence() no voice may draw noise, so the register must stay still through the ticks
    // below.
    const auto registerBefore = noise.state;
    voices.forEach(
        [&](auto& voice)
        {
            // The rim shot keeps its high-pass residue for a moment; it is checked on its own.
            if constexpr (!std::is_same_v<std::decay_t<decltype(voice)>, vx::RimShot>)
            {
                for (int i = 0; i < 1000; ++i)
                    ASSERT_EQ(voice.tick(), 0.0f);
            }
        });
    EXPECT_EQ(noise.state, registerBefore);
}

TEST(DrumVoices, CutoffsStayBelowTheClampAtLowRates)
{
    // tan(0.45π) is the clamp ceiling. At 8 kHz with tune +24, the noise, high-resonator and clap
    // filters reach it, while the low resonator stays below.
    const float ceiling = static_cast<float>(std::tan(0.45 * std::numbers::pi));
    vx::Noise noise;
    Voices voices;
    voices.prepare(8000.0, &noise);
    const auto knobs = extremeKnobs(24.0f, 1.0f);
    voices.forEach([&](auto& voice) { voice.trigger(1.0f, knobs); });
    EXPECT_FLOAT_EQ(voices.sd.noiseFilter.g(), ceiling);
    EXPECT_FLOAT_EQ(voices.ht.noiseFilter.g(), ceiling);
    EXPECT_FLOAT_EQ(voices.rs.ring.highResonator.g(), ceiling);
    EXPECT_FLOAT_EQ(voices.cp.clapFilter.g(), ceiling);
    EXPECT_LT(voices.rs.ring.lowResonator.g(), ceiling);
}
