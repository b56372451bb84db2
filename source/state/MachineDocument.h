#pragma once

#include "MachineParts.h"

#include <memory>

namespace vx
{
// The "MACHINE" document: every parameter, the pattern and track memory, the chain, the sync choices and the MIDI
// settings.
std::unique_ptr<juce::XmlElement> machineToXml(const MachineParts& machine);

// Applies a "MACHINE" document. full takes over the sync choices and MIDI settings too; outputs -1 takes the routing
// parameters exactly when full, 0 keeps the live ones, 1 takes them. Every value is clamped into its range.
void machineFromXml(const MachineParts& machine, const juce::XmlElement& document, bool full, int outputs);
} // namespace vx
