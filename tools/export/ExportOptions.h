#pragma once

#include "AudioPack.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What one run of the exporter does, read from its command line.
struct ExportOptions
{
    std::vector<int> slots;   // preset slot indices 0..399
    juce::File midiFolder;    // none: no MIDI files
    std::vector<int> choices; // export choices written per slot, "ALL 4: SEPARATE CLIPS" already taken apart
    juce::File wavFolder;     // none: no WAV files
    AudioOptions audio;
};

// The words after the program's name; nothing, with the reason in error, when they do not make a run.
std::optional<ExportOptions> parseExportOptions(const juce::StringArray& words, juce::String& error);
