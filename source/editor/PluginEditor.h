#pragma once

#include "PluginProcessor.h"

// Stands in for the front panel until it is drawn.
class VexmorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VexmorAudioProcessorEditor(VexmorAudioProcessor&);

    void paint(juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessorEditor)
};
