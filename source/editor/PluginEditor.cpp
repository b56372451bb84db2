#include "PluginEditor.h"

#include "Geometry.h"
#include "WindowScale.h"

VexmorAudioProcessorEditor::VexmorAudioProcessorEditor(juce::AudioProcessor& p, vx::PanelSurface& s)
    : juce::AudioProcessorEditor(p), surface(s), panel(s)
{
    addAndMakeVisible(panel);
    setConstrainer(&constrainer);
    setResizable(true, true);
    // The corner is the mouse's: a screen reader would find an object without a name that nothing else can use.
    if (resizableCorner != nullptr)
        resizableCorner->setAccessible(false);
    const vxgeo::Size size = vxgeo::windowSize(surface.editorScale());
    setSize(size.w, size.h);
    ready = true;
    if (surface.standaloneApp())
        juce::Desktop::getInstance().addFocusChangeListener(this);
}

VexmorAudioProcessorEditor::~VexmorAudioProcessorEditor()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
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
    if (!surface.standaloneApp())
        return;
    if (const auto by = constrainer.moveOntoDisplay(); !by.isOrigin())
    {
        auto* window = getTopLevelComponent();
        window->setTopLeftPosition(window->getPosition() + by);
    }
}

void VexmorAudioProcessorEditor::globalFocusChanged(juce::Component* focused)
{
    // The app's window is the machine: when it comes to the front its keyboard is the panel's, not its title bar's.
    if (focused != nullptr && focused == getTopLevelComponent() && focused != this)
        panel.grabKeyboardFocus();
}
