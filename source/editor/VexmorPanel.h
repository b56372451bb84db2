#pragma once

#include "HitTest.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VexmorAudioProcessor;

// The front panel: the picture of the machine, drawn scaled to the component, and the controls' places on it. It
// hands the front-panel controller the rename dialog and the preset menu while it lives.
class VexmorPanel : public juce::Component,
                    public juce::SettableTooltipClient,
                    private juce::Timer,
                    public juce::DragAndDropContainer
{
public:
    static constexpr int timerIntervalMs = 33;

    explicit VexmorPanel(VexmorAudioProcessor&);
    ~VexmorPanel() override;

    void paint(juce::Graphics&) override;

    // What a point in design units hits.
    using juce::Component::hitTest;
    vxgeo::Hit hitTest(juce::Point<float> p) const;

    // The pixel font at a height in design units; the framework's default font when the font did not load.
    juce::Font vtFont(float height) const;

    bool hasPixelFont() const { return typeface != nullptr; }

    // The dialogs the front-panel keys ask for (SAVE and LOAD with SHIFT); they open with the preset menu.
    void showRename();
    void showPresetMenu();

private:
    void timerCallback() override;

    VexmorAudioProcessor& processor;
    juce::Image image;
    juce::Typeface::Ptr typeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorPanel)
};
