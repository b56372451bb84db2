#pragma once

#include "HitTest.h"
#include "PanelDrawing.h"
#include "PanelReader.h"
#include "PanelSnapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class VexmorAudioProcessor;

// The front panel: the picture of the machine, drawn scaled to the component, with what changes drawn over it
// (the held key, knob pointers, lamps, the screen, the small displays, the LED and the keycaps). What is lit and
// what the texts say comes from the panel's view of the machine; the glowing texts keep their blurred halos until
// their text changes. It hands the front-panel controller the rename dialog and the preset menu while it lives.
class VexmorPanel : public juce::Component,
                    public juce::SettableTooltipClient,
                    private juce::Timer,
                    public juce::DragAndDropContainer
{
public:
    static constexpr int timerIntervalMs = 33;
    // How long the LED shows a moved knob's value.
    static constexpr juce::uint32 readoutMs = 3000;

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

    // The LED shows knob 0..31's value from now for readoutMs.
    void showKnobReadout(int knob);

    // One lit red lamp, its glow reaching 4 units beyond it; nothing at intensity 0.
    static void drawLamp(juce::Graphics& g, juce::Rectangle<float> r, float intensity, bool round);
    // draw, in design units, into an image of area grown by the glow's reach at two pixels per unit, blurred.
    static juce::Image makeHalo(juce::Rectangle<float> area, const std::function<void(juce::Graphics&)>& draw);

private:
    friend struct VexmorPanelTestAccess;

    void timerCallback() override;

    void drawPressedKey(juce::Graphics& g, const vxgeo::R& r) const;
    void drawScreen(juce::Graphics& g, const vx::view::PanelSnapshot& view);
    void drawScreenText(juce::Graphics& g, const std::array<std::string, 3>& lines, bool crisp) const;
    void drawMinis(juce::Graphics& g, const vx::view::PanelSnapshot& view);
    void drawLed(juce::Graphics& g, const vx::view::PanelSnapshot& view);
    void drawKeyCap(juce::Graphics& g, const vxgeo::R& r, const juce::String& text, bool pressed,
                    juce::Colour colour) const;
    // Picture pixels per design unit, 0 without a picture.
    float pictureScale() const;

    VexmorAudioProcessor& processor;
    PanelReader reader;
    juce::Image image;
    ScaledPicture picture;
    juce::Typeface::Ptr typeface;

    // What the mouse holds down: a key, the keycaps, the screen's arrows.
    int pressedKey = -1;
    bool outputPressed = false, syncPressed = false, midiPressed = false, midiDragged = false;
    bool prevPressed = false, nextPressed = false;

    int readoutKnob = -1;
    juce::uint32 readoutUntil = 0; // millisecond counter

    // The glowing texts and their halos, rebuilt only when the text changes.
    juce::String ledText;
    juce::Image ledHalo;
    juce::String screenKey;
    juce::Image screenHalo;
    std::array<juce::String, vxgeo::numMinis> miniText;
    std::array<juce::Image, vxgeo::numMinis> miniHalo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorPanel)
};
