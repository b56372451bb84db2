#pragma once

#include "MidiSettings.h"
#include "PanelSync.h"
#include "Sequencer.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vx
{
// What the machine's state is made of: the parameters, the pattern and track memory with the chain and sync
// choices, the MIDI settings, and the panel's selection and tempo memory.
struct MachineParts
{
    juce::AudioProcessorValueTreeState& parameters;
    Sequencer& sequencer;
    MidiSettings& midiSettings;
    PanelSync& panel;
};
} // namespace vx
