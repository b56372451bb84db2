#pragma once

#include "MidiClip.h"

#include <juce_core/juce_core.h>

#include <vector>

// Writes one MIDI file per export choice into the folder, made when missing, each named as a drag from the panel
// names it; the files written are added to written. Stops at the first file that cannot be written whole.
juce::Result writeMidiPack(const vx::ExportSource& source, const juce::String& slotName,
                           const std::vector<int>& choices, const juce::File& folder, juce::Array<juce::File>& written);
