#pragma once

#include "MachineParts.h"

#include <string_view>

namespace vx
{
// Applies a sound list (see SoundList.h) to the parameters, each entry as setValueNotifyingHost without a change
// gesture, in order, so that a later entry for the same ID wins. Entries whose ID names no parameter change nothing.
void applySoundList(juce::AudioProcessorValueTreeState& parameters, std::string_view sounds);

// Puts the factory content of row index (slot index + 1) into the machine: pattern memory, sound parameters
// except tempo and volume, the factory track, tempo, sound list, chain and panel selection. An index outside the
// table leaves a blank machine. Message thread, or a host thread through the panel's hand-over.
void loadFactoryContent(const MachineParts& machine, int index);
} // namespace vx
