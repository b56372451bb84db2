#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

// The plug-in's own session document ("VexmorState" with its "MACHINE") inside the state block the host keeps. The
// plug-in's state is its binary XML block (followed, in VST3, by its wrapper's private data); the framework's hosting
// layer wraps it in base-64 text, inside a "VST3PluginState" element for a VST3 and as the plug-in's string property
// of an LV2 state in Turtle for an LV2.
namespace pluginState
{
// The document of a host block; null (with the reason) when the block holds no such document.
std::unique_ptr<juce::XmlElement> document(const juce::MemoryBlock& hostBlock, juce::String& error);

// The host block with the plug-in's document replaced and everything else kept as it was.
std::optional<juce::MemoryBlock> withDocument(const juce::MemoryBlock& hostBlock, const juce::XmlElement& document,
                                              juce::String& error);

// The sync source as the session document stores it: 0 internal, 1 DAW, 2 MIDI clock; nothing for another name.
std::optional<int> syncSource(const juce::String& name);
// False when the document has no machine to set it in.
bool setSyncSource(juce::XmlElement& document, int source);

// The tempo knob's value in the document, in BPM.
std::optional<double> tempo(const juce::XmlElement& document);
} // namespace pluginState
