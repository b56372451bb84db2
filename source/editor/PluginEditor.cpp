#include "PluginEditor.h"

namespace
{
constexpr int defaultWidth = 1090;
constexpr int defaultHeight = 871;
} // namespace

VexmorAudioProcessorEditor::VexmorAudioProcessorEditor(VexmorAudioProcessor& p) : juce::AudioProcessorEditor(p)
{
    setSize(defaultWidth, defaultHeight);
}

void VexmorAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::white);
    g.setFont(32.0f);
    g.drawFittedText("Vexmor", getLocalBounds(), juce::Justification::centred, 1);
}
