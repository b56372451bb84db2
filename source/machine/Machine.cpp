/*
 * Runs one host block of the machine: beginBlock stores the setup and clears the per-block
 * buffers, receiveMidi feeds incoming messages through the MIDI input step into events, control
 * messages, clock and silence requests, and renderBlock adds the sequencer's hits, sorts all
 * events by offset, renders the kit into the routed buses and limits each bus. Hits and outgoing
 * MIDI collect in fixed arrays that each block reuses.
 */
#include "Machine.h"

#include "Denormals.h"
#include "Hits.h"
#include "MidiInput.h"

namespace vx
{
// Hands the MIDI input step's results to the current block.
struct Machine::MidiSink
{
    Machine& m;

    void addEvent(const Ev& ev) noexcept { m.addEvent(ev); }
    bool pushCtl(const Ctl& ctl) noexcept { return m.pushCtl(ctl); }
    void killVoices() noexcept { m.kit.requestSilence(); }
    void clock(std::uint8_t status, int offset) noexcept { m.sequencer.midiRealtime(status, offset); }
};

bool Machine::pushCtl(const Ctl& ctl) noexcept
{
    Ctl stamped = ctl;
    // A program change carries the drop count at push time, so drainControl skips it once
    // dropWaitingPrograms has raised the count.
    if (ctl.kind == Ctl::Kind::Program)
        stamped.b = programDrops.load();
    return ctlQueue.push(stamped);
}

void Machine::prepare(double sampleRate, float volume)
{
    rate = sampleRate;
    kit.prepare(rate, volume);
    for (auto& limiter : limiters)
        limiter.prepare(rate);
    noteOffs.prepare(rate);
    sequencer.prepare(rate);
}

void Machine::beginBlock(const BlockSetup& setup) noexcept
{
    block = setup;
    // The knob values become the kit's knobs once per block, before any hit is made from them.
    kit.knobs = knobsOf(block.knobs);

    sequencer.updateTempoSync(block.transport.hasPosition, block.transport.bpm);
    numEvents = 0;
    midiCount = 0;
}

void Machine::receiveMidi(const std::uint8_t* data, int size, int offset) noexcept
{
    MidiSink sink { *this };
    handleMidiInput(data, size, offset, midiSettings, sink);
}

void Machine::renderBlock(const Buses& buses) noexcept
{
    const FlushDenormals flush;
    const int n = block.numSamples;
    const auto send = [this](int offset, std::uint8_t s, std::uint8_t a, std::uint8_t b) { sendMidi(offset, s, a, b); };
    // Note-offs due in this block are sent before the sequencer's hits, so they come first in
    // midiOut.
    noteOffs.beginBlock(n, midiSettings, send);

    const Transport& host = block.transport;
    sequencer.process(n, rate, host.playing, host.ppq, host.bpm, block.knobs[sp::tempo],
                      [this](int pos, int inst, float level, bool accent) { trigger(pos, inst, level, accent); });

    // Events from MIDI input and from the sequencer arrive in two runs, each in its own order;
    // rendering needs them by offset.
    sortEvents(events.data(), numEvents);

    const BusChannels main = buses[0];
    // Without a main bus the sequencer has still run, so its timing and MIDI output carry on.
    if (main.left == nullptr)
        return;
    const Routing routing = routeSounds(buses);
    kit.render(events.data(), numEvents, n, routing, main, volumeTarget(block.knobs[sp::volume]));
    // Limiter 0 serves the main bus and limiter s + 1 serves the own bus of sound s.
    limiters[0].process(main.left, main.right, n);
    for (int s = 0; s < numSounds; ++s)
        if (const auto& route = routing[static_cast<std::size_t>(s)]; route.routedOwn())
            limiters[static_cast<std::size_t>(s + 1)].process(route.own.left, route.own.right, n);
}

void Machine::trigger(int pos, int inst, float level, bool accent) noexcept
{
    const Ev ev = makeHit(pos, inst, level, accent, kit.knobs.totalAccent);
    addEvent(ev);
    noteOffs.noteOut(pos, inst, midiVelocity(ev.vel), midiSettings,
                     [this](int offset, std::uint8_t s, std::uint8_t a, std::uint8_t b) { sendMidi(offset, s, a, b); });
}

void Machine::addEvent(const Ev& ev) noexcept
{
    // A hit beyond maxEventsPerBlock in one block is dropped.
    if (numEvents < maxEventsPerBlock)
        events[static_cast<std::size_t>(numEvents++)] = ev;
}

void Machine::sendMidi(int offset, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) noexcept
{
    // A message beyond the capacity of midiMessages is dropped.
    if (midiCount < midiMessages.size())
        midiMessages[midiCount++] = { offset, status, data1, data2 };
}

Routing Machine::routeSounds(const Buses& buses) const noexcept
{
    Routing routing;
    for (int s = 0; s < numSounds; ++s)
    {
        auto& route = routing[static_cast<std::size_t>(s)];
        route.muted = block.muted[static_cast<std::size_t>(s)];
        // A sound without its own output keeps an empty own route.
        if (block.ownOutput[static_cast<std::size_t>(s)])
            route.own = buses[static_cast<std::size_t>(s + 1)];
    }
    return routing;
}
} // namespace vx
