#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

struct TimedMidi
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

// Every channel and system event of a Standard MIDI File, all tracks merged, at its sample position.
std::optional<std::vector<TimedMidi>> readMidiFile(const juce::File& file, double sampleRate, juce::String& error);

// One track at 960 ticks per quarter and 120 BPM, so a tick is exactly 1/1920 s.
bool writeMidiFile(const std::vector<TimedMidi>& events, double sampleRate, const juce::File& file,
                   juce::String& error);
