#pragma once

#include "MidiClip.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace vx
{
// "Vexmor MIDI" in the system's temporary folder, where files for a drag are written.
juce::File midiDragFolder();

// "Vexmor <slot name> <what>" made a legal file name (without its extension), so no slot name can reach outside the
// folder it is written to.
juce::String slotFileName(const juce::String& slotName, const juce::String& what);
// slotFileName with the choice's drag name, then ".mid".
juce::String midiFileName(const juce::String& slotName, int choice);

// The clip of an export choice as a Standard MIDI File: format 1, one track named "Vexmor <slot name>", 960 ticks
// per quarter note, the tempo, the notes on the send channel and the end of the track at the clip's length.
juce::MidiFile makeMidi(const ExportSource& source, const juce::String& slotName, int choice);

// Writes the file completely or not at all, replacing any file of that name only once it is whole.
bool writeMidiFile(const juce::MidiFile& midi, const juce::File& target);

// Writes the clip of a choice into the folder (made when missing) under midiFileName and returns the file; returns
// an empty file when it could not be written, so a drag carries nothing rather than a broken file.
juce::File writeMidiForDrag(const ExportSource& source, const juce::String& slotName, int choice,
                            const juce::File& folder = midiDragFolder());
} // namespace vx
