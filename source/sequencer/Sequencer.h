#pragma once

#include "PatternMemory.h"
#include "TapQueue.h"
#include "TempoEstimator.h"
#include "Trigger.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

namespace vx
{
// The step sequencer: the pattern memory, the three clock sources and playback into the block renderer's trigger.
// The audio thread calls prepare, updateTempoSync, midiRealtime and process; the message thread edits the memory,
// writes the mode fields and requests, pushes taps and follows the external tempo. Shared fields are atomics.
class Sequencer : public PatternMemory
{
public:
    enum Sync : int
    {
        syncInternal = 0,
        syncDaw = 1,
        syncMidiClock = 2,
        numSyncSources = 3
    };
    static const char* syncName(int source) noexcept; // "SYNC: INTERNAL", "SYNC: DAW", "SYNC: MIDI CLOCK"

    static constexpr int maxPending = 64;
    static constexpr float normalLevel = 0.72f;
    static constexpr float strongLevel = 1.0f;

    // What the SYNC button asks of the processor: the tempo knob's new value, if it moves, and the screen message.
    struct SyncChange
    {
        std::optional<float> tempo;
        const char* message;
    };

    // Audio thread, from prepareToPlay: back to the top of the first pattern without changing whether it plays.
    void prepare(double newSampleRate) noexcept;

    // Audio thread, once per block after the MIDI input: plays the hits left from earlier blocks, the panel's taps
    // and every step that starts in the block, each through trigger(offset, instrument, level, accent) with
    // 0 <= offset < numSamples. tempo is the tempo knob in BPM.
    template <TriggerFunction F>
    void process(int numSamples, double newSampleRate, bool hostPlaying, double hostPpq, double hostBpm, double tempo,
                 F&& trigger)
    {
        run(numSamples, newSampleRate, hostPlaying, hostPpq, hostBpm, tempo, TriggerRef(trigger));
    }

    // Audio thread, once per block before the MIDI input: the external tempo shown on the LED. hostHasPosition says
    // whether the host gave a position this block; hostBpm is its tempo (120 when it carries none).
    void updateTempoSync(bool hostHasPosition, double hostBpm) noexcept;

    // Audio thread, for each MIDI clock, start, continue or stop byte at its offset in the block, before process.
    // Ignored unless the machine follows MIDI clock.
    void midiRealtime(std::uint8_t status, int offset) noexcept;

    // Message thread: a key played on the panel; heard in the next block and recorded in TAP WRITE while playing.
    // Dropped when 63 taps wait already or the instrument is not one.
    void pushTap(int instrument, bool strong) noexcept;

    // Message thread, every timer tick: remembers the machine's own tempo in intTempo when an external clock takes
    // over, and returns the value the tempo knob should move to when it no longer shows the external tempo.
    std::optional<float> tempoKnobTarget(float tempo, float& intTempo) noexcept;

    // Message thread, the SYNC button: DAW sync off (back to the remembered tempo) or on.
    SyncChange toggleSync(float tempo, float& intTempo) noexcept;

    // Requests from the panel and MIDI, consumed at the start of the next block.
    std::atomic<bool> startRequest { false };
    std::atomic<bool> stopRequest { false };
    std::atomic<bool> continueRequest { false };
    std::atomic<bool> playing { false };
    std::atomic<int> sync { syncInternal };
    std::atomic<float> extTempo { 0.0f }; // tempo of the external clock in BPM, 0 = none
    int lastSync = syncInternal;          // message thread only: the source seen by the last tempoKnobTarget

    // Set by the panel's mode.
    std::atomic<bool> trackMode { false };
    std::atomic<int> currentTrack { 0 };
    std::atomic<bool> cycle { true };
    std::atomic<bool> guide { false };
    std::atomic<bool> tapWrite { false };

    // What the panel shows.
    std::atomic<int> currentPattern { 0 };
    std::atomic<int> shownStep { -1 };   // step played last, -1 when stopped
    std::atomic<int> shownMeasure { 0 }; // track measure chosen last, or bars played in pattern mode

private:
    struct PendingHit
    {
        int time = 0; // samples from the start of the next block
        int instrument = 0;
        float level = 0.0f;
        bool accent = false;
    };

    static constexpr std::int64_t noHostStep = std::numeric_limits<std::int64_t>::min();

    void run(int numSamples, double newSampleRate, bool hostPlaying, double hostPpq, double hostBpm, double tempo,
             TriggerRef trigger);
    void handleRequests() noexcept;
    void start() noexcept;
    void resetPosition() noexcept;
    void stop() noexcept;
    void playPending(int numSamples, TriggerRef trigger);
    void takeTaps(TriggerRef trigger);
    void recordTap(const Tap& tap) noexcept;
    void runInternalClock(int numSamples, double tempo, TriggerRef trigger);
    void runDawClock(int numSamples, double hostPpq, double hostBpm, TriggerRef trigger);
    void runMidiClock(int numSamples, TriggerRef trigger);
    void relocate(std::int64_t hostStep) noexcept;
    void doStep(int at, int numSamples, TriggerRef trigger);
    void hit(int time, int instrument, float level, bool accent, int numSamples, TriggerRef trigger);
    void choosePattern(bool restart) noexcept;
    Pattern& playingPattern() noexcept;
    int syncSource() const noexcept;

    // The audio thread's own position and clock state.
    int step = 0; // next step of currentPattern to play
    int barsPlayed = 0;
    int trackMeasure = 0;
    bool patternChosen = false; // the coming bar's pattern was chosen by a start or relocation
    std::array<PendingHit, maxPending> pending {};
    int pendingCount = 0;

    double phase = 0.0; // internal clock: samples from the start of the next block to the next step
    double samplesPerStep = 6000.0;
    double sampleRate = 48000.0;
    std::int64_t lastHostStep = noHostStep;
    bool hostWasPlaying = false;
    std::int64_t clockCount = 0; // MIDI clock ticks since the last start; wide enough never to wrap
    int clockTicks = 0;          // MIDI clock ticks received in the current block
    double sampleClock = 0.0;    // start sample of the current block
    TempoEstimator clockEstimate;

    TapQueue taps;
};
} // namespace vx
