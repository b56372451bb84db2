#pragma once

#include "MidiSettings.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>

namespace vx
{
// Receives one outgoing three-byte message at a sample offset inside the block.
template <typename F>
concept RawMidiSender = std::invocable<F&, int, std::uint8_t, std::uint8_t, std::uint8_t>;

// The MIDI velocity of a played hit of level vel: vel / 1.4 × 127 rounded to the nearest (ties to even), 1..127.
int midiVelocity(float vel) noexcept;

// The plug-in's own notes: a note-on for every played hit and its note-off a fixed 50 ms later, in whichever block
// that falls. Runs on the audio thread and allocates nothing.
class MidiOutput
{
public:
    static constexpr int maxPending = 64;
    static constexpr double noteSeconds = 0.05;

    // Sets the note length for the sample rate. Note-offs still pending are not dropped: they go out at the start
    // of the next block, since a dropped note-off would leave its note sounding on the receiving device.
    void prepare(double sampleRate) noexcept;

    // Runs once per block after the MIDI input step and before the sequencer: latches tx and out for the block,
    // moves the pending note-offs on by the previous block's length and sends those that fall inside this one.
    // Pending note-offs go out whatever out says now.
    template <RawMidiSender Send> void beginBlock(int numSamples, const MidiSettings& settings, Send&& send)
    {
        channel = static_cast<std::uint8_t>(
            std::clamp(settings.tx.load(), MidiSettings::minChannel, MidiSettings::maxChannel) - 1);
        sending = settings.out.load();

        // Removing moves the later records down, so the record at i is examined next without advancing. The records
        // keep the order their notes were played in, and note-offs due at one sample go out in that order, as they do
        // when a block is long enough to hold a note whole: the output is the same at every block size.
        for (int i = 0; i < count;)
        {
            NoteOff& r = noteOffs[static_cast<std::size_t>(i)];
            r.due -= blockLength;
            if (r.due < numSamples)
            {
                send(std::max(r.due, 0), r.status, r.note, std::uint8_t { 0 });
                remove(i);
            }
            else
            {
                ++i;
            }
        }
        blockLength = std::max(numSamples, 0);
    }

    // One played hit at a sample offset of the current block; does nothing unless out was on at block start.
    // A note-off that falls inside this block is sent at once, since the walk of this block has already run.
    // With every pending place taken, the earliest-due note-off is sent at this hit's offset, before its note-on,
    // and the new note takes its place: a note is cut short rather than left hanging.
    template <RawMidiSender Send>
    void noteOut(int offset, int instrument, int velocity, const MidiSettings& settings, Send&& send)
    {
        if (!sending)
            return;

        const int at = std::clamp(offset, 0, std::max(blockLength - 1, 0));
        const int inst = std::clamp(instrument, 0, numInstruments - 1);
        const auto note = static_cast<std::uint8_t>(settings.notes[static_cast<std::size_t>(inst)].load() & dataMask);
        const auto vel = static_cast<std::uint8_t>(std::clamp(velocity, 1, static_cast<int>(dataMask)));
        const auto on = static_cast<std::uint8_t>(noteOnStatus | channel);
        const auto off = static_cast<std::uint8_t>(noteOffStatus | channel);
        const int due = at + length;

        if (due < blockLength)
        {
            send(at, on, note, vel);
            send(due, off, note, std::uint8_t { 0 });
            return;
        }
        if (count == maxPending)
        {
            const int earliest = earliestPending();
            const NoteOff& cut = noteOffs[static_cast<std::size_t>(earliest)];
            send(at, cut.status, cut.note, std::uint8_t { 0 });
            remove(earliest);
        }
        send(at, on, note, vel);
        noteOffs[static_cast<std::size_t>(count++)] = NoteOff { off, note, due };
    }

private:
    static constexpr std::uint8_t noteOnStatus = 0x90;
    static constexpr std::uint8_t noteOffStatus = 0x80;
    static constexpr std::uint8_t dataMask = 0x7F;
    static constexpr double defaultSampleRate = 44100.0;

    // The note-off keeps the channel and note its note-on went out with, so a change of tx or of the note table
    // while the note sounds cannot strand it.
    struct NoteOff
    {
        std::uint8_t status = 0;
        std::uint8_t note = 0;
        int due = 0; // sample offset from the start of the current block
    };

    static int lengthFor(double sampleRate) noexcept;
    int earliestPending() const noexcept;
    void remove(int index) noexcept;

    std::array<NoteOff, maxPending> noteOffs {};
    int count = 0;
    int length = lengthFor(defaultSampleRate);
    int blockLength = 0;
    std::uint8_t channel = 0;
    bool sending = false;
};
} // namespace vx
