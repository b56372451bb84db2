#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string_view>

namespace vx
{
// Applies a sound list (see SoundList.h) to the parameters, each entry as setValueNotifyingHost without a change
// gesture, in order, so that a later entry for the same ID wins. Entries whose ID names no parameter change nothing.
void applySoundList(juce::AudioProcessorValueTreeState& parameters, std::string_view sounds);
} // namespace vx
