#include "Kit.h"

#include "Hits.h"
#include "MetalTables.h"
#include "SampleRate.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
// The level knob's weight at full level, and the master volume's.
constexpr float levelWeight = 1.6f;
constexpr float volumeWeight = 0.85f;

// One-pole glides per sample: a level jump settles with a time constant of 500 samples.
constexpr float levelGlide = 0.002f;
constexpr float volumeGlide = 0.0015f;

// The loudest level a hit is made with: the strong level 1.0 raised by a full accent.
constexpr float maxHitLevel = 1.4f;

float clampUnit(float value) noexcept
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
} // namespace

float volumeTarget(float volume) noexcept
{
    const float v = clampUnit(volume);
    return volumeWeight * (v * v);
}

void Kit::build()
{
    hatTable = buildMetalTable(MetalTableId::Hat);
    crashTable = buildMetalTable(MetalTableId::Crash);
    rideTable = buildMetalTable(MetalTableId::Ride);
    built = true;
}

void Kit::prepare(double sampleRate, float volume)
{
    const double rate = clampSampleRate(sampleRate);
    if (!built)
        build();

    noise.steps = Noise::stepsFor(rate);
    bassDrum.prepare(rate, &noise);
    snareDrum.prepare(rate, &noise);
    lowTom.prepare(rate, &noise);
    midTom.prepare(rate, &noise);
    hiTom.prepare(rate, &noise);
    rimShot.prepare(rate);
    handClap.prepare(rate, &noise);
    hatVoice.prepare(rate, hatTable);
    crashVoice.prepare(rate, crashTable);
    rideVoice.prepare(rate, rideTable);

    levelSmooth.fill(0.0f);
    volSmooth = volumeTarget(volume);
}

void Kit::requestSilence() noexcept
{
    killVoices.fill(true);
}

void Kit::apply(const Ev& ev) noexcept
{
    if (ev.inst < 0 || ev.inst >= numInstruments)
        return;
    // A level outside what hits are made with would drive the voices' filters out of range for good.
    const float vel = std::isnan(ev.vel) ? 0.0f : std::clamp(ev.vel, 0.0f, maxHitLevel);
    const float g = ev.gain >= 0.0f ? ev.gain : baseGain(vel);
    trigGain[static_cast<std::size_t>(ev.inst)] = g;

    switch (ev.inst)
    {
    case BD:
        bassDrum.trigger(vel, knobs);
        break;
    case SD:
        snareDrum.trigger(vel, knobs);
        break;
    case LT:
        lowTom.trigger(vel, knobs);
        break;
    case MT:
        midTom.trigger(vel, knobs);
        break;
    case HT:
        hiTom.trigger(vel, knobs);
        break;
    case RS:
        rimShot.trigger(vel, knobs);
        break;
    case CP:
        handClap.trigger(vel, knobs);
        break;
    case CH:
    case OH:
        // One voice plays both hi-hats, so the new hit takes over the other's gain as well.
        trigGain[CH] = g;
        trigGain[OH] = g;
        hatVoice.trigger(ev.inst, vel, knobs);
        hatOpen = ev.inst == OH;
        break;
    case CC:
        crashVoice.trigger(ev.inst, vel, knobs);
        break;
    default:
        rideVoice.trigger(ev.inst, vel, knobs);
        break;
    }
}

void Kit::silenceVoices() noexcept
{
    bassDrum.silence();
    snareDrum.silence();
    lowTom.silence();
    midTom.silence();
    hiTom.silence();
    rimShot.silence();
    handClap.silence();
    hatVoice.silence();
    crashVoice.silence();
    rideVoice.silence();
}

std::array<float, numInstruments> Kit::tickVoices() noexcept
{
    std::array<float, numInstruments> out {};
    out[BD] = bassDrum.tick();
    out[SD] = snareDrum.tick();
    out[LT] = lowTom.tick();
    out[MT] = midTom.tick();
    out[HT] = hiTom.tick();
    out[RS] = rimShot.tick();
    out[CP] = handClap.tick();
    out[hatOpen ? OH : CH] = hatVoice.tick();
    out[CC] = crashVoice.tick();
    out[RC] = rideVoice.tick();
    return out;
}

void Kit::render(const Ev* events, int numEvents, int numSamples, const Routing& routing, BusChannels main,
                 float volumeTargetOfBlock) noexcept
{
    const int count = events != nullptr ? std::max(numEvents, 0) : 0;

    std::array<float, numInstruments> levelTarget {};
    for (std::size_t i = 0; i < levelTarget.size(); ++i)
    {
        const float level = clampUnit(knobs.level[i]);
        levelTarget[i] = levelWeight * (level * level);
    }

    int next = 0;
    for (int j = 0; j < numSamples; ++j)
    {
        for (; next < count && events[next].pos <= j; ++next)
            apply(events[next]);

        if (std::any_of(killVoices.begin(), killVoices.end(), [](bool kill) { return kill; }))
        {
            silenceVoices();
            killVoices.fill(false);
        }

        const auto voice = tickVoices();
        for (std::size_t i = 0; i < levelSmooth.size(); ++i)
            levelSmooth[i] += (levelTarget[i] - levelSmooth[i]) * levelGlide;
        volSmooth += (volumeTargetOfBlock - volSmooth) * volumeGlide;

        float mainSum = 0.0f;
        for (std::size_t i = 0; i < voice.size(); ++i)
        {
            const SoundRoute& route = routing[static_cast<std::size_t>(soundOf(static_cast<int>(i)))];
            if (route.muted)
                continue;
            const float v = levelSmooth[i] * trigGain[i] * voice[i] * volSmooth;
            if (route.routedOwn())
            {
                route.own.left[j] += v;
                if (route.own.right != nullptr)
                    route.own.right[j] += v;
            }
            else
            {
                mainSum += v;
            }
        }

        const float written = std::isfinite(mainSum) ? mainSum : 0.0f;
        if (main.left != nullptr)
            main.left[j] = written;
        if (main.right != nullptr)
            main.right[j] = written;
    }
}
} // namespace vx
