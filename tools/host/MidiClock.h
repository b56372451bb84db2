#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// A MIDI clock source: start, then timing clock at the tempo from the same sample on, then stop when it has an end.
// Its messages are made for one block at a time, so a clock of any length takes no memory.
class MidiClock
{
public:
    // The clock runs from `fromSeconds` up to the sample `until` (exclusive), where it sends stop; without `until`
    // it runs on.
    MidiClock(double sampleRate, double bpm, double fromSeconds, std::optional<juce::int64> until);

    // Adds the messages that fall in [start, start + numSamples), at their offsets, after what the buffer holds there.
    void addTo(juce::MidiBuffer& buffer, juce::int64 start, int numSamples);

private:
    juce::int64 tickSample(juce::int64 tick) const;

    double rate;
    double secondsPerTick;
    double fromSeconds;
    std::optional<juce::int64> until;
    juce::int64 nextTick = 0;
    bool started = false;
    bool stopped = false;
};
