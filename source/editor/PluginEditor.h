#pragma once

#include "HoverTooltips.h"
#include "PanelSurface.h"
#include "ScreenConstrainer.h"
#include "VexmorPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window: the front panel, scaled with a fixed aspect ratio between 40 % and 150 % of the design
// size and kept inside its display. The scale is read from the panel's surface once and written back whenever the
// window is resized afterwards.
class VexmorAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::FocusChangeListener
{
public:
    static constexpr int tooltipDelayMs = 700;

    // The window of the host's processor, playing the instrument through the surface.
    VexmorAudioProcessorEditor(juce::AudioProcessor& processor, vx::PanelSurface& surface);
    ~VexmorAudioProcessorEditor() override;

    // Black around the panel, where a host's window is not of the panel's shape.
    void paint(juce::Graphics&) override;
    void resized() override;
    // Put into a window on a display, the window shrinks to fit the display if the stored scale is too large for
    // it; the app's own window also moves back onto the display.
    void parentHierarchyChanged() override;

private:
    // In the app, the window's own keyboard focus goes to the panel.
    void globalFocusChanged(juce::Component* focused) override;

    vx::PanelSurface& surface;
    ScreenConstrainer constrainer { *this };
    VexmorPanel panel;
    HoverTooltips tooltips { *this, tooltipDelayMs };
    // False while the constructor sizes the window, so that its first resize keeps the stored scale.
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessorEditor)
};
