#pragma once

#include "Block.h"
#include "PatternMemory.h"

#include <juce_core/juce_core.h>

// How a preset is rendered to WAV files.
struct AudioOptions
{
    int bars = 0; // 4/4 bars at the preset's tempo
    bool stems = false;
    double sampleRate = 48000.0;
    int bitsPerSample = 24;
};

// Writes the preset playing its chain as "Vexmor <slot name> Main.wav", the stereo main mix with every sound on the
// main output, and with stems one file per sound's own output ("Vexmor <slot name> Bass Drum.wav" ...), all of one
// length so that they line up. setup holds the preset's knobs and mutes. The folder is made when missing; the files
// written are added to written. A file that cannot be written whole is not written at all.
juce::Result writeAudioPack(const vx::PatternMemory& memory, const vx::BlockSetup& setup, const juce::String& slotName,
                            const AudioOptions& options, const juce::File& folder, juce::Array<juce::File>& written);
