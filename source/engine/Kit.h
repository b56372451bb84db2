#pragma once

#include "BassDrum.h"
#include "Event.h"
#include "HandClap.h"
#include "Knobs.h"
#include "MetalTables.h"
#include "Noise.h"
#include "RimShot.h"
#include "Routing.h"
#include "SampleVoice.h"
#include "SnareDrum.h"
#include "Tom.h"

#include <array>
#include <cstdint>

namespace vx
{
// Target of the master volume smoother for a volume knob value: 0.85·volume².
float volumeTarget(float volume) noexcept;

// The eleven voices with their shared noise and mixing state, playing the process's metal tables. The voices point
// into the kit (noise), so a kit stays where it was built and is never copied.
class Kit
{
public:
    Kit() = default;
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // Takes the process's metal tables; the first kit of a process to ask builds them, which takes noticeable time
    // and allocates, so this runs off the audio path.
    void build();

    // Prepares every voice for the rate (taking the tables if that has not happened yet) and restarts
    // the level smoothers from 0 and the volume smoother at the volume's target. Sounding voices go on.
    void prepare(double sampleRate, float volume);

    // Renders one block: events (sorted by sortEvents) apply at their sample, the voices run sample by
    // sample and are mixed into the sounds' own buses (added) or the main bus (written). Events at or
    // beyond numSamples are never applied; those before 0 apply at sample 0. Own-bus channels must be
    // cleared by the caller. knobs must hold this block's snapshot.
    void render(const Ev* events, int numEvents, int numSamples, const Routing& routing, BusChannels main,
                float volumeTargetOfBlock) noexcept;

    // Silences every voice at the next rendered sample, after that sample's events.
    void requestSilence() noexcept;

    Knobs knobs;
    std::array<float, numInstruments> trigGain { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    Noise noise;
    BassDrum bassDrum;
    SnareDrum snareDrum;
    Tom lowTom { LT };
    Tom midTom { MT };
    Tom hiTom { HT };
    RimShot rimShot;
    HandClap handClap;
    SampleVoice hatVoice;
    SampleVoice crashVoice;
    SampleVoice rideVoice;
    const MetalTables* tables = nullptr; // the process's set once built
    bool hatOpen = false;                // the hi-hat voice plays the open hi-hat

    std::array<float, numInstruments> levelSmooth {};
    std::array<bool, numInstruments> killVoices {};
    float volSmooth = 0.6f;

private:
    using Levels = std::array<float, numInstruments>;

    // What a block does with the voices' samples, worked out once per block: the main bus sums the instruments it
    // gets in index order, each own bus is added to in index order, and muted instruments go nowhere.
    struct Mix
    {
        BusChannels main;
        Levels levelTarget {};
        float volumeTarget = 0.0f;
        std::array<int, numInstruments> toMain {};
        int mainCount = 0;
        std::array<int, numInstruments> toOwn {};
        int ownCount = 0;
        std::array<BusChannels, numInstruments> own {}; // by instrument
    };

    // What one rendered sample put on the buses: the main bus's value and the scaled samples of the sounds on their
    // own buses.
    struct Sample
    {
        float main = 0.0f;
        Levels scaled {};
    };

    Mix mixOf(const Routing& routing, BusChannels main, float volumeTargetOfBlock) const noexcept;
    void apply(const Ev& ev) noexcept;
    void silenceVoices() noexcept;
    // A set of voices, one bit per voice at the index of its instrument (the hi-hat voice at CH's).
    using Voices = unsigned;
    static constexpr Voices everyVoice = (1u << numInstruments) - 1u;
    // The voices that do not rest.
    Voices awakeVoices() const noexcept;
    // One sample of the given voices, in the order in which they draw from the shared noise, written over what
    // out holds for them.
    void tickVoices(Voices voices, Levels& out) noexcept;
    // Every voice returns the same sample at every tick and no smoother moves: the samples from the next one on
    // are all alike.
    bool resting(const Mix& mix) const noexcept;
    // Advances resting voices as that many ticks would.
    void skipVoices(int ticks) noexcept;
    // Puts sample j of the voices on the buses: each sound's sample times its gain (level times hit gain) and the
    // volume, summed into the main bus in index order and added to its own bus.
    Sample mixSample(int j, const Levels& voice, const Levels& gain, const Mix& mix) const noexcept;
    Sample renderSample(int j, const Mix& mix) noexcept;
    // Whether every level smoother and the volume smoother sit where their next step would leave them.
    bool smoothersSettled(const Mix& mix) const noexcept;
    // Renders from sample j, while the smoothers are settled, up to end or until the voices come to rest; returns
    // where it stopped.
    int renderSettledRun(int j, int end, const Mix& mix) noexcept;
    static void repeatSample(const Sample& sample, int from, int to, const Mix& mix) noexcept;
};
} // namespace vx
