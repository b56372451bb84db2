#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the bundle's first plug-in the way a DAW does; on failure returns null and says why.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const juce::String& bundlePath, double sampleRate, int blockSize,
                                                      juce::String& error);
