#include "PluginEditor.h"
#include "PluginProcessor.h"

// The one place that knows both the processor and the editor: the editor is given the host's processor, which it
// belongs to, and the panel's surface, through which alone it reaches the instrument.
juce::AudioProcessorEditor* VexmorAudioProcessor::createEditor()
{
    return new VexmorAudioProcessorEditor(*this, panelSurface);
}
