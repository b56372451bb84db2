/*
 * Checks each tom (low, mid and high) against a double-precision recomputation, a recorded
 * 16-sample start, which frequency and knobs each tom reads, its decay and drive envelopes, and
 * its end in silence. As in the snare test, the reference draws from a copy of the Noise made
 * after its steps are set, so both draw identical noise.
 */
#include "Tom.h"
#include "Envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Tune entries are indexed by instrument and tomDecay entries by instrument minus LT.
constexpr vx::Instrument toms[] = { vx::LT, vx::MT, vx::HT };

struct Hit
{
    float vel = 0.72f;
    float tune = 0.0f;
    float decay = 0.5f;
};

// The hit recomputed from the closed-form envelopes in double precision.
std::vector<double> reference(double base, const Hit& hit, double sr, vx::Noise noise, int samples)
{
    // The decay time to −60 dB is 1.6d²+0.25d+0.18 s: 0.18 at d 0, 0.705 at 0.5 and 2.03 at 1.
    const double decaySeconds = std::max(0.001, 1.6 * hit.decay * hit.decay + 0.18 + 0.25 * hit.decay);
    // This per-sample multiplier reaches 0.001 after decaySeconds.
    const double ampCoef = std::exp(std::log(0.001) / (decaySeconds * sr));
    // The extra drive is 1.2 up to vel 0.72, then rises 2.2 per 0.28 of level: 3.4 at vel 1, 6.543
    // at 1.4 and 10.943 at 1.96.
    const double driveStart = hit.vel > 0.72f ? (hit.vel - 0.72) * 2.2 / 0.28 + 1.2 : 1.2;
    const double frequency = base * std::pow(2.0, hit.tune / 12.0);
    const auto envelope = [sr](double start, double tau, int i) { return start * std::exp(-i / (tau * sr)); };
    vx::SVF band;
    // The noise band sits at six times the tuned frequency and is clamped to 0.45·sr, so the clamp
    // binds at 8 kHz for high tunes.
    band.set(float(std::tan(std::numbers::pi * std::min(0.45 * sr, frequency * 6.0) / sr)), float(1.0 / 1.2));
    double phase = 0.75;
    std::vector<double> out;
    for (int i = 0; i < samples; ++i)
    {
        // The pitch starts 42% high and falls back with a 35 ms time constant.
        phase += frequency * (1.0 + envelope(0.42, 0.035, i)) / sr;
        phase -= std::floor(phase);
        // The drive falls from 1.5+driveStart toward 1.5 with a 6 ms time constant; dividing by
        // tanh(drive) keeps the peaks at ±1.
        const double drive = 1.5 + envelope(driveStart, 0.006, i);
        const double wave = std::tanh((std::fabs(phase - 0.5) * 4.0 - 1.0) * drive) / std::tanh(drive);
        band.tick(noise.next());
        // The tone decays by ampCoef^i and the noise band by a 0.45-start, 12 ms envelope weighted
        // 0.6, all scaled by 1.25·vel and saturated.
        out.push_back(
            std::tanh((wave * std::pow(ampCoef, i) + band.band * envelope(0.45, 0.012, i) * 0.6) * hit.vel * 1.25));
    }
    return out;
}

vx::Knobs knobsFor(vx::Instrument tom, const Hit& hit)
{
    vx::Knobs knobs;
    knobs.tune[tom] = hit.tune;
    knobs.tomDecay[tom - vx::LT] = hit.decay;
    return knobs;
}
} // namespace

TEST(Tom, FollowsTheFormulas)
{
    // A hard-driven shaper is steep at its zero crossings, so the single-precision phase shows more.
    constexpr double phaseTolerance = 5e-4;
    const Hit hits[] = {
        {},
        { 1.96f, 24.0f, 1.0f },
        { 0.0f, -24.0f, 0.0f },
        { 1.0f, 5.0f, 0.3f },
    };
    // The three rates cover the frequency clamp at 8 kHz as well as a rate above 48 kHz.
    for (const double sr : { 8000.0, 44100.0, 96000.0 })
        for (const auto tom : toms)
            for (const auto& hit : hits)
            {
                vx::Noise noise;
                noise.setSteps(vx::Noise::stepsFor(sr));
                const auto expected = reference(vx::Tom::baseFrequencyOf(tom), hit, sr, noise, 160);
                vx::Tom voice(tom);
                voice.prepare(sr, &noise);
                voice.trigger(hit.vel, knobsFor(tom, hit));
                for (std::size_t i = 0; i < expected.size(); ++i)
                    ASSERT_NEAR(voice.tick(), expected[i], phaseTolerance)
                        << "rate " << sr << " tom " << tom << " vel " << hit.vel << " sample " << i;
            }
}

TEST(Tom, GoldenStartOfADefaultHit)
{
    // Recorded output of a default mid tom at 48 kHz, using the Noise's default steps because
    // setSteps is not called.
    const float golden[16] = { 0.0290555321f, 0.0723332092f, 0.140871674f, 0.179311931f, 0.216372207f, 0.25188449f,
                               0.285720617f,  0.317791075f,  0.324835598f, 0.333159029f, 0.342728108f, 0.376054078f,
                               0.428714633f,  0.454974085f,  0.479210377f, 0.520600557f };
    vx::Noise noise;
    vx::Tom mt(vx::MT);
    mt.prepare(48000.0, &noise);
    mt.trigger(0.72f, vx::Knobs {});
    for (const float expected : golden)
        EXPECT_FLOAT_EQ(mt.tick(), expected);
}

TEST(Tom, EachTomPlaysItsOwnFrequencyAndKnobs)
{
    const struct
    {
        vx::Instrument tom;
        double hz;
    } cases[] = { { vx::LT, 98.0 }, { vx::MT, 146.0 }, { vx::HT, 205.0 } };
    vx::Knobs knobs;
    // The tune entries for the three toms are −12, 3 and 12 semitones, so each tom shows that it
    // reads its own entry.
    knobs.tune = { 0.0f, 0.0f, -12.0f, 3.0f, 12.0f };
    knobs.tomDecay = { 0.1f, 0.2f, 0.3f };
    for (const auto& c : cases)
    {
        vx::Noise noise;
        vx::Tom voice(c.tom);
        // Unprepared, one tick advances the phase by 1.42·f/48000, with f equal to 100 Hz times
        // the tune ratio rather than the tom's base frequency.
        voice.trigger(0.72f, knobs);
        voice.tick();
        EXPECT_NEAR((voice.phase - 0.75) * 48000.0, 1.42 * 100.0 * std::pow(2.0, knobs.tune[c.tom] / 12.0), 0.01);

        // Once prepared, the tick uses the tom's own base frequency, and the noise filter's g is
        // tan(π·6·f/48000).
        voice.prepare(48000.0, &noise);
        voice.trigger(0.72f, knobs);
        EXPECT_EQ(voice.decay, knobs.tomDecay[c.tom - vx::LT]);
        voice.tick();
        const double tuned = c.hz * std::pow(2.0, knobs.tune[c.tom] / 12.0);
        EXPECT_NEAR((voice.phase - 0.75) * 48000.0, 1.42 * tuned, 0.01) << c.tom;
        EXPECT_NEAR(voice.noiseFilter.g(), std::tan(std::numbers::pi * 6.0 * tuned / 48000.0), 1e-6) << c.tom;
    }
}

TEST(Tom, DecayAndLevelSetTheEnvelopes)
{
    const struct
    {
        float decay;
        double seconds;
    } decays[] = { { 0.0f, 0.18 }, { 0.5f, 0.705 }, { 1.0f, 2.03 } };
    for (const auto& c : decays)
    {
        vx::Tom voice(vx::LT);
        voice.trigger(0.72f, knobsFor(vx::LT, { 0.72f, 0.0f, c.decay }));
        // Recovers the −60 dB time from ampCoef at the unprepared rate of 48 kHz.
        const double seconds = std::log(0.001) / (std::log(double(voice.ampCoef)) * 48000.0);
        EXPECT_NEAR(seconds, c.seconds, 1e-3 * c.seconds) << c.decay;
    }

    const struct
    {
        float vel;
        float drive;
    } drives[] = { { 0.0f, 1.2f }, { 0.72f, 1.2f }, { 1.0f, 3.4f }, { 1.4f, 6.543f }, { 1.96f, 10.943f } };
    for (const auto& c : drives)
    {
        vx::Tom voice(vx::HT);
        voice.trigger(c.vel, vx::Knobs {});
        EXPECT_NEAR(voice.driveEnv, c.drive, 1e-3f) << c.vel;
    }
}

TEST(Tom, UnpreparedTomSoundsWithoutNoise)
{
    vx::Tom voice(vx::LT);
    voice.trigger(1.0f, vx::Knobs {});
    float peak = 0.0f;
    for (int i = 0; i < 4800; ++i)
        peak = std::max(peak, std::fabs(voice.tick()));
    // Without a noise source the tone alone must still exceed 0.5.
    EXPECT_GT(peak, 0.5f);
    EXPECT_EQ(voice.noiseFilter.ic1eq, 0.0f);
}

TEST(Tom, EndsWithExactZerosAndNoMoreNoise)
{
    vx::Noise noise;
    vx::Tom voice(vx::HT);
    voice.prepare(48000.0, &noise);
    // Decay 0 is the shortest hit, 0.18 s to −60 dB.
    voice.trigger(1.4f, knobsFor(vx::HT, { 1.4f, 0.0f, 0.0f }));
    int samples = 0;
    while (voice.ampEnv >= vx::silenceThreshold)
    {
        voice.tick();
        ++samples;
    }
    // 0.18 s for 60 dB, so 100 dB after 0.3 s.
    EXPECT_NEAR(samples, 0.3 * 48000.0, 2.0);
    // After the amplitude envelope falls below the threshold, ticks must give exact zeros and draw
    // no more noise.
    const auto registerBefore = noise.state;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(voice.tick(), 0.0f);
    EXPECT_EQ(noise.state, registerBefore);
}
