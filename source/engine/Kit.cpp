#include "Kit.h"

#include "Hits.h"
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

// How often a run of samples looks whether every voice has come to rest.
constexpr int restCheckInterval = 16;

// The loudest level a hit is made with: the strong level 1.0 raised by a full accent.
constexpr float maxHitLevel = 1.4f;

// One step of a smoother toward its target.
float glide(float value, float target, float rate) noexcept
{
    return value + (target - value) * rate;
}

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
    tables = &sharedMetalTables();
}

void Kit::prepare(double sampleRate, float volume)
{
    const double rate = clampSampleRate(sampleRate);
    if (tables == nullptr)
        build();

    noise.setSteps(Noise::stepsFor(rate));
    bassDrum.prepare(rate, &noise);
    snareDrum.prepare(rate, &noise);
    lowTom.prepare(rate, &noise);
    midTom.prepare(rate, &noise);
    hiTom.prepare(rate, &noise);
    rimShot.prepare(rate);
    handClap.prepare(rate, &noise);
    hatVoice.prepare(rate, (*tables)[MetalTableId::Hat]);
    crashVoice.prepare(rate, (*tables)[MetalTableId::Crash]);
    rideVoice.prepare(rate, (*tables)[MetalTableId::Ride]);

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

Kit::Voices Kit::awakeVoices() const noexcept
{
    const auto awake = [](bool resting, int inst) { return resting ? 0u : 1u << inst; };
    return awake(bassDrum.resting(), BD) | awake(snareDrum.resting(), SD) | awake(lowTom.resting(), LT) |
           awake(midTom.resting(), MT) | awake(hiTom.resting(), HT) | awake(rimShot.resting(), RS) |
           awake(handClap.resting(), CP) | awake(hatVoice.resting(), CH) | awake(crashVoice.resting(), CC) |
           awake(rideVoice.resting(), RC);
}

void Kit::tickVoices(Voices voices, Levels& out) noexcept
{
    const auto ticks = [voices](int inst) { return (voices & (1u << inst)) != 0; };
    if (ticks(BD))
        out[BD] = bassDrum.tick();
    if (ticks(SD))
        out[SD] = snareDrum.tick();
    if (ticks(LT))
        out[LT] = lowTom.tick();
    if (ticks(MT))
        out[MT] = midTom.tick();
    if (ticks(HT))
        out[HT] = hiTom.tick();
    if (ticks(RS))
        out[RS] = rimShot.tick();
    if (ticks(CP))
        out[CP] = handClap.tick();
    if (ticks(CH))
        out[hatOpen ? OH : CH] = hatVoice.tick();
    if (ticks(CC))
        out[CC] = crashVoice.tick();
    if (ticks(RC))
        out[RC] = rideVoice.tick();
}

void Kit::skipVoices(int ticks) noexcept
{
    // Only these can rest in a loop of two states, which the skipped ticks must keep in step.
    rimShot.skip(ticks);
    hatVoice.skip(ticks);
    crashVoice.skip(ticks);
    rideVoice.skip(ticks);
}

Kit::Mix Kit::mixOf(const Routing& routing, BusChannels main, float volumeTargetOfBlock) const noexcept
{
    Mix mix;
    mix.main = main;
    mix.volumeTarget = volumeTargetOfBlock;
    for (int i = 0; i < numInstruments; ++i)
    {
        const auto inst = static_cast<std::size_t>(i);
        const float level = clampUnit(knobs.level[inst]);
        mix.levelTarget[inst] = levelWeight * (level * level);

        const SoundRoute& route = routing[static_cast<std::size_t>(soundOf(i))];
        if (route.muted)
            continue;
        if (route.routedOwn())
        {
            mix.toOwn[static_cast<std::size_t>(mix.ownCount++)] = i;
            mix.own[inst] = route.own;
        }
        else
        {
            mix.toMain[static_cast<std::size_t>(mix.mainCount++)] = i;
        }
    }
    return mix;
}

bool Kit::resting(const Mix& mix) const noexcept
{
    // The voices first: while anything sounds, the first of them usually answers.
    return bassDrum.resting() && snareDrum.resting() && lowTom.resting() && midTom.resting() && hiTom.resting() &&
           rimShot.resting() && handClap.resting() && hatVoice.resting() && crashVoice.resting() &&
           rideVoice.resting() && smoothersSettled(mix);
}

bool Kit::smoothersSettled(const Mix& mix) const noexcept
{
    for (std::size_t i = 0; i < levelSmooth.size(); ++i)
        if (glide(levelSmooth[i], mix.levelTarget[i], levelGlide) != levelSmooth[i])
            return false;
    return glide(volSmooth, mix.volumeTarget, volumeGlide) == volSmooth;
}

Kit::Sample Kit::mixSample(int j, const Levels& voice, const Levels& gain, const Mix& mix) const noexcept
{
    Sample sample;
    float mainSum = 0.0f;
    for (int k = 0; k < mix.mainCount; ++k)
    {
        const auto inst = static_cast<std::size_t>(mix.toMain[static_cast<std::size_t>(k)]);
        mainSum += gain[inst] * voice[inst] * volSmooth;
    }
    for (int k = 0; k < mix.ownCount; ++k)
    {
        const auto inst = static_cast<std::size_t>(mix.toOwn[static_cast<std::size_t>(k)]);
        sample.scaled[inst] = gain[inst] * voice[inst] * volSmooth;
        mix.own[inst].left[j] += sample.scaled[inst];
        if (mix.own[inst].right != nullptr)
            mix.own[inst].right[j] += sample.scaled[inst];
    }

    sample.main = std::isfinite(mainSum) ? mainSum : 0.0f;
    if (mix.main.left != nullptr)
        mix.main.left[j] = sample.main;
    if (mix.main.right != nullptr)
        mix.main.right[j] = sample.main;
    return sample;
}

Kit::Sample Kit::renderSample(int j, const Mix& mix) noexcept
{
    Levels voice {};
    tickVoices(everyVoice, voice);
    for (std::size_t i = 0; i < levelSmooth.size(); ++i)
        levelSmooth[i] = glide(levelSmooth[i], mix.levelTarget[i], levelGlide);
    volSmooth = glide(volSmooth, mix.volumeTarget, volumeGlide);

    Levels gain {};
    for (std::size_t i = 0; i < gain.size(); ++i)
        gain[i] = levelSmooth[i] * trigGain[i];
    return mixSample(j, voice, gain, mix);
}

int Kit::renderSettledRun(int j, int end, const Mix& mix) noexcept
{
    // Nothing but an event wakes a resting voice, so the voices resting now rest through the run and return what
    // they returned last; they are not ticked. The samples that are zero throughout add nothing to a bus: the sums
    // start at +0, and adding ±0 changes no sum but -0, which no sum of them can be.
    const Voices awake = awakeVoices();
    Levels rest {};
    rest[RS] = rimShot.ring.output;
    rest[hatOpen ? OH : CH] = hatVoice.restingSample();
    rest[CC] = crashVoice.restingSample();
    rest[RC] = rideVoice.restingSample();

    Levels gain {};
    for (std::size_t i = 0; i < gain.size(); ++i)
        gain[i] = levelSmooth[i] * trigGain[i];
    const auto heard = [&](int inst)
    {
        const auto i = static_cast<std::size_t>(inst);
        const int voice = inst == OH ? CH : inst;
        return (awake & (1u << voice)) != 0 || rest[i] != 0.0f || !std::isfinite(gain[i]);
    };
    Mix heardMix = mix;
    heardMix.mainCount = 0;
    for (int k = 0; k < mix.mainCount; ++k)
        if (const int inst = mix.toMain[static_cast<std::size_t>(k)]; heard(inst))
            heardMix.toMain[static_cast<std::size_t>(heardMix.mainCount++)] = inst;
    heardMix.ownCount = 0;
    for (int k = 0; k < mix.ownCount; ++k)
        if (const int inst = mix.toOwn[static_cast<std::size_t>(k)]; heard(inst))
            heardMix.toOwn[static_cast<std::size_t>(heardMix.ownCount++)] = inst;

    const int start = j;
    do
    {
        Levels voice = rest;
        tickVoices(awake, voice);
        mixSample(j, voice, gain, heardMix);
        ++j;
    } while (j < end && ((j - start) % restCheckInterval != 0 || !resting(mix)));

    // The resting voices that loop between two states still count the ticks they were spared.
    const int ticks = j - start;
    if ((awake & (1u << RS)) == 0)
        rimShot.skip(ticks);
    if ((awake & (1u << CH)) == 0)
        hatVoice.skip(ticks);
    if ((awake & (1u << CC)) == 0)
        crashVoice.skip(ticks);
    if ((awake & (1u << RC)) == 0)
        rideVoice.skip(ticks);
    return j;
}

void Kit::repeatSample(const Sample& sample, int from, int to, const Mix& mix) noexcept
{
    if (mix.main.left != nullptr)
        std::fill(mix.main.left + from, mix.main.left + to, sample.main);
    if (mix.main.right != nullptr)
        std::fill(mix.main.right + from, mix.main.right + to, sample.main);

    for (int k = 0; k < mix.ownCount; ++k)
    {
        // The own buses start cleared, so adding zero would change none of their samples.
        const auto inst = static_cast<std::size_t>(mix.toOwn[static_cast<std::size_t>(k)]);
        const float v = sample.scaled[inst];
        if (v == 0.0f)
            continue;
        for (float* channel : { mix.own[inst].left, mix.own[inst].right })
            if (channel != nullptr)
                for (int n = from; n < to; ++n)
                    channel[n] += v;
    }
}

void Kit::render(const Ev* events, int numEvents, int numSamples, const Routing& routing, BusChannels main,
                 float volumeTargetOfBlock) noexcept
{
    const int count = events != nullptr ? std::max(numEvents, 0) : 0;
    const Mix mix = mixOf(routing, main, volumeTargetOfBlock);

    int next = 0;
    for (int j = 0; j < numSamples;)
    {
        for (; next < count && events[next].pos <= j; ++next)
            apply(events[next]);

        // Only a request from before the block sets the flags, so they can only be found at its first sample.
        if (j == 0 && std::any_of(killVoices.begin(), killVoices.end(), [](bool kill) { return kill; }))
        {
            silenceVoices();
            killVoices.fill(false);
        }

        // Nothing touches the voices before the next event; once they and the smoothers rest, every sample up
        // to it is the same as this one.
        const int end = next < count ? std::min(events[next].pos, numSamples) : numSamples;
        if (resting(mix))
        {
            const Sample sample = renderSample(j, mix);
            repeatSample(sample, j + 1, end, mix);
            skipVoices(end - j - 1);
            j = end;
        }
        else if (smoothersSettled(mix))
        {
            j = renderSettledRun(j, end, mix);
        }
        else
        {
            renderSample(j++, mix);
        }
    }
}
} // namespace vx
