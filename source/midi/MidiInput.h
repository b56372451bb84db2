#pragma once

#include "Ctl.h"
#include "Event.h"
#include "MidiBytes.h"
#include "MidiSettings.h"

#include <algorithm>
#include <concepts>
#include <cstdint>

namespace vx
{
// What the input step hands its results to; the block supplies one per call of processBlock.
template <typename S>
concept MidiInputSink = requires(S& sink, const Ev& ev, const Ctl& ctl, std::uint8_t status, int offset)
{
    sink.addEvent(ev); // appends to the block's event list when it has room
    {
        sink.pushCtl(ctl)
        } -> std::convertible_to<bool>;
    sink.killVoices();          // asks the renderer to silence every voice
    sink.clock(status, offset); // MIDI clock, start, continue and stop, for the tempo sync
};

// The level an incoming note plays at: from 0.55 at the softest velocity up to 1.0 at 127, and scaled by 0.72 / 0.79
// when the velocity is below the accent velocity.
float noteLevel(int velocity, int accVel) noexcept;

// One incoming MIDI message (raw bytes with their status byte) at a sample offset inside the block.
template <MidiInputSink Sink>
void handleMidiInput(const std::uint8_t* data, int size, int offset, MidiSettings& settings, Sink& sink)
{
    if (data == nullptr || size < 1 || (data[0] & midibyte::statusBit) == 0)
        return;

    const std::uint8_t status = data[0];
    if (status >= midibyte::firstSystem)
    {
        if (status == midibyte::clock || status == midibyte::start || status == midibyte::continuePlaying ||
            status == midibyte::stop)
            sink.clock(status, offset);
        return;
    }

    const int rx = settings.rx.load();
    const int channel = (status & midibyte::channelMask) + 1;
    if (rx != MidiSettings::omni && channel != rx)
        return;

    const auto dataByte = [&](int i) { return i < size ? std::min<int>(data[i], midibyte::maxData) : -1; };
    const int first = dataByte(1);
    const int second = dataByte(2);

    switch (status & midibyte::kindMask)
    {
    case midibyte::noteOn:
    {
        if (second <= 0)
            return; // velocity 0 is a note-off, and every sound is one-shot

        const int learn = settings.learnInst.load();
        if (learn != MidiSettings::noLearn)
        {
            // Disarmed even when the queue is full, so a lost record never leaves the page waiting forever.
            sink.pushCtl(Ctl { Ctl::Kind::Learn, first, std::clamp(learn, 0, numInstruments - 1) });
            settings.learnInst.store(MidiSettings::noLearn);
            return;
        }

        for (int i = 0; i < numInstruments; ++i)
        {
            if (settings.notes[static_cast<std::size_t>(i)].load() == first)
            {
                sink.addEvent(Ev { offset, i, noteLevel(second, settings.accVel.load()), -1.0f });
                return;
            }
        }
        return;
    }
    case midibyte::controller:
        if (second < 0)
            return;
        if (first == midibyte::allSoundOff || first == midibyte::allNotesOff)
            sink.killVoices();
        else if (settings.cc.load())
            sink.pushCtl(Ctl { Ctl::Kind::Cc, first, second });
        return;
    case midibyte::programChange:
        if (first >= 0 && settings.pc.load())
            sink.pushCtl(Ctl { Ctl::Kind::Program, first, 0 });
        return;
    default:
        return; // note-offs, aftertouch, pitch bend
    }
}
} // namespace vx
