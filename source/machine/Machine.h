#pragma once

#include "Block.h"
#include "Ctl.h"
#include "Event.h"
#include "Kit.h"
#include "Limiter.h"
#include "MidiOutput.h"
#include "MidiSettings.h"
#include "Sequencer.h"
#include "SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace vx
{
// The whole machine without its host: the voices, the sequencer, the MIDI settings, and one block's work from
// plain inputs to plain outputs. A block runs in three calls on the audio thread: beginBlock, receiveMidi for each
// incoming message in time order, then renderBlock; none allocates, locks or waits.
class Machine
{
public:
    static constexpr int ctlQueueSize = 256;
    // Every hit may send a note-on and push out an early note-off; the note-offs due in a block come on top.
    static constexpr int maxMidiOut = 2 * maxEventsPerBlock + MidiOutput::maxPending;

    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Prepares voices, limiters, MIDI output and sequencer for the rate; builds the kit's tables when they are
    // still missing. volume is the volume knob, where the volume smoother starts.
    void prepare(double sampleRate, float volume);
    // The limiter's window minus one: how late the outputs are.
    int latency() const noexcept { return limiters[0].latency(); }
    double sampleRate() const noexcept { return rate; }

    // Takes the block's knobs and transport and empties the block's events and MIDI output.
    void beginBlock(const BlockSetup& setup) noexcept;
    // One incoming MIDI message (raw bytes with their status byte) at a sample offset of the block.
    void receiveMidi(const std::uint8_t* data, int size, int offset) noexcept;
    // Sends due note-offs, runs the sequencer over the block, renders, routes and limits into the buses, whose
    // channels the caller has cleared. Without a main bus nothing is rendered.
    void renderBlock(const Buses& buses) noexcept;
    // The block's own MIDI, in the order it was sent.
    std::span<const MidiMessage> midiOut() const noexcept { return { midiMessages.data(), midiCount }; }

    // One hit at a sample offset of the current block, with its MIDI note when MIDI out is on: the sequencer's
    // way into the block. Audio thread, between beginBlock and the rendering.
    void trigger(int pos, int inst, float level, bool accent) noexcept;

    // Audio thread to message thread; a message that finds the queue full is dropped. A program change is stamped
    // with the count of dropWaitingPrograms calls so far.
    bool pushCtl(const Ctl& ctl) noexcept;
    // Message thread: hands every waiting control message to f in order, but for program changes that came before
    // the last dropWaitingPrograms.
    template <typename F> void drainControl(F&& f)
    {
        ctlQueue.drain(
            [&](const Ctl& ctl)
            {
                if (ctl.kind != Ctl::Kind::Program || ctl.b == programDrops.load())
                    f(ctl);
            });
    }
    // Any thread: the program changes received so far are never applied, so that a state restored after them stays.
    void dropWaitingPrograms() noexcept { programDrops.fetch_add(1); }

    Kit kit;
    Sequencer sequencer;
    MidiSettings midiSettings;

private:
    void addEvent(const Ev& ev) noexcept;
    void sendMidi(int offset, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) noexcept;
    Routing routeSounds(const Buses& buses) const noexcept;

    struct MidiSink;

    double rate = 48000.0;
    BlockSetup block;
    MidiOutput noteOffs;
    std::array<Limiter, numBuses> limiters;
    SpscQueue<Ctl, ctlQueueSize> ctlQueue;
    std::atomic<std::int32_t> programDrops { 0 };

    // The current block's events and MIDI output; only the audio thread touches them.
    std::array<Ev, maxEventsPerBlock> events {};
    int numEvents = 0;
    std::array<MidiMessage, maxMidiOut> midiMessages {};
    std::size_t midiCount = 0;
};
} // namespace vx
