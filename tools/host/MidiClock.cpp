/*
 * Produces MIDI clock for a rendered stream: a start message at the from time, then 24 clock ticks
 * per quarter note at a fixed tempo, and an optional stop at a given sample. addTo is called once
 * per block with consecutive ranges and places the events that fall inside, keeping its progress
 * between calls.
 */
#include "MidiClock.h"

#include <cmath>

namespace
{
constexpr int ticksPerQuarter = 24;
} // namespace

// At 120 bpm a tick lasts 60 / (120 × 24) ≈ 0.0208 s, which is 1000 samples at 48 kHz.
MidiClock::MidiClock(double sampleRate, double bpm, double from, std::optional<juce::int64> untilSample)
    : rate(sampleRate), secondsPerTick(60.0 / (bpm * ticksPerQuarter)), fromSeconds(from), until(untilSample)
{
}

juce::int64 MidiClock::tickSample(juce::int64 tick) const
{
    // Each tick is placed from the start on its own, so rounding never accumulates.
    return static_cast<juce::int64>(std::llround((fromSeconds + static_cast<double>(tick) * secondsPerTick) * rate));
}

void MidiClock::addTo(juce::MidiBuffer& buffer, juce::int64 start, int numSamples)
{
    const juce::int64 end = start + numSamples;
    const auto add = [&](const juce::MidiMessage& m, juce::int64 sample)
    { buffer.addEvent(m, static_cast<int>(sample - start)); };

    if (!started && tickSample(0) < end)
    {
        add(juce::MidiMessage::midiStart(), tickSample(0));
        started = true;
    }
    // nextTick persists across blocks, so each tick is sent once. No ticks come before start, and
    // none at or after until.
    for (juce::int64 sample = tickSample(nextTick); started && sample < end && (!until || sample < *until);
         sample = tickSample(++nextTick))
        add(juce::MidiMessage::midiClock(), sample);
    // The stop goes into the block that contains until, once.
    if (until && !stopped && *until < end)
    {
        add(juce::MidiMessage::midiStop(), *until);
        stopped = true;
    }
}
