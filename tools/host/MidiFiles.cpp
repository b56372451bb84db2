/*
 * Converts between Standard MIDI Files and lists of messages stamped with sample positions.
 * Reading merges every track's channel and system events and turns their times into seconds
 * through the file's tempo map, then into samples. Writing puts the list on one track at a fixed
 * tempo and resolution, so samples become ticks by a single scale factor.
 */
#include "MidiFiles.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int ticksPerQuarter = 960;
constexpr double writtenBpm = 120.0;
} // namespace

std::optional<std::vector<TimedMidi>> readMidiFile(const juce::File& file, double sampleRate, juce::String& error)
{
    juce::FileInputStream in(file);
    juce::MidiFile midi;
    if (!in.openedOk() || !midi.readFrom(in, true))
    {
        error = "cannot read MIDI file " + file.getFullPathName();
        return std::nullopt;
    }
    // Only a positive time format, ticks per quarter note, is accepted; SMPTE files carry a
    // negative one.
    if (midi.getTimeFormat() <= 0)
    {
        error = "SMPTE-timed MIDI files are not supported: " + file.getFullPathName();
        return std::nullopt;
    }
    midi.convertTimestampTicksToSeconds();

    std::vector<TimedMidi> events;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack(t))
        {
            const auto& m = holder->message;
            if (m.isMetaEvent())
                continue;
            // Example: an event at 1.5 s at 48000 Hz lands on sample 72000.
            events.push_back({ static_cast<juce::int64>(std::llround(m.getTimeStamp() * sampleRate)), m });
        }
    // The sort is stable, so events on the same sample keep their track order and then their order
    // in the file.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.sample < b.sample; });
    return events;
}

bool writeMidiFile(const std::vector<TimedMidi>& events, double sampleRate, const juce::File& file, juce::String& error)
{
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::tempoMetaEvent(static_cast<int>(60000000.0 / writtenBpm)), 0.0);
    // This gives 1920 ticks per second: sample 24000 at 48000 Hz is 0.5 s, so it becomes tick 960.
    const double ticksPerSecond = ticksPerQuarter * writtenBpm / 60.0;
    // The event's time is its sample alone: whatever time stamp the message carries is replaced, never added to.
    for (const auto& e : events)
        track.addEvent(
            juce::MidiMessage(e.message, std::round(static_cast<double>(e.sample) / sampleRate * ticksPerSecond)));
    track.updateMatchedPairs();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);

    // The file is deleted first because a FileOutputStream opened on an existing file writes after
    // its end.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk() || !midi.writeTo(out))
    {
        error = "cannot write MIDI file " + file.getFullPathName();
        return false;
    }
    return true;
}
