#include "PluginEditor.h"

#include "Geometry.h"
#include "WindowScale.h"

VexmorAudioProcessorEditor::VexmorAudioProcessorEditor(VexmorAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processor(p), panel(p), tooltipWindow(this, tooltipDelayMs)
{
    addAndMakeVisible(panel);
    setResizable(true, true);
    setResizeLimits(vxgeo::minWindow.w, vxgeo::minWindow.h, vxgeo::maxWindow.w, vxgeo::maxWindow.h);
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio(vxgeo::aspectRatio);
    const vxgeo::Size size = vxgeo::windowSize(processor.session().editorScale.load());
    setSize(size.w, size.h);
    ready = true;
}

void VexmorAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void VexmorAudioProcessorEditor::resized()
{
    panel.setBounds(0, 0, getWidth(), getHeight());
    panel.placeMidiPage();
    if (ready)
        processor.session().editorScale.store(vxgeo::scaleForWidth(getWidth()));
}
