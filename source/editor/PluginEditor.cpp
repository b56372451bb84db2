#include "PluginEditor.h"

#include "Geometry.h"
#include "WindowScale.h"

VexmorAudioProcessorEditor::VexmorAudioProcessorEditor(juce::AudioProcessor& p, vx::PanelSurface& s)
    : juce::AudioProcessorEditor(p), surface(s), panel(s)
{
    addAndMakeVisible(panel);
    setConstrainer(&constrainer);
    setResizable(true, true);
    const vxgeo::Size size = vxgeo::windowSize(surface.editorScale());
    setSize(size.w, size.h);
    ready = true;
}

void VexmorAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void VexmorAudioProcessorEditor::resized()
{
    const auto place = vxgeo::placePanel({ getWidth(), getHeight() });
    panel.setBounds(place.x, place.y, place.w, place.h);
    panel.placeMidiPage();
    if (ready)
        surface.setEditorScale(vxgeo::scaleForWidth(place.w));
}

void VexmorAudioProcessorEditor::parentHierarchyChanged()
{
    const auto fit = constrainer.largestOnDisplay();
    if (getWidth() > fit.w || getHeight() > fit.h)
        setSize(fit.w, fit.h);
    // The app's window is the app's own to place (a host's is the host's): placed for the size it had, it comes
    // back onto the display.
    if (surface.standaloneApp())
        if (const auto by = constrainer.moveOntoDisplay(); !by.isOrigin())
        {
            auto* window = getTopLevelComponent();
            window->setTopLeftPosition(window->getPosition() + by);
        }
}
