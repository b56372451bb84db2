#pragma once

#include "PageTexts.h"
#include "PanelSurface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The MIDI and OUTPUTS settings, drawn over the panel in the style of its screen. Every paint draws all controls
// in page units (1134 wide, one unit being one unit of the panel) and registers where each reacts to a click, so
// what the page shows and what a click does cannot disagree; so does every control's tooltip. The page is painted
// again when a value it shows has changed, by a click or from outside (a learned note, a preset, the host).
class MidiPanel : public juce::Component, public juce::TooltipClient, private juce::Timer
{
public:
    // A control of the page as a screen reader and the keyboard find it: a button, or a value box that steps.
    struct PageControl
    {
        juce::Rectangle<float> area; // page units
        juce::String name, value, tip;
        bool steps; // a value box: -1 and +1 step it; a button takes 0
        std::function<void(int)> operate;
    };

    static constexpr float pageWidth = 1134.0f;
    static constexpr float pageHeight = 920.0f;
    static constexpr int timerIntervalMs = 66;

    MidiPanel(vx::PanelSurface&, juce::Typeface::Ptr typeface);

    void paint(juce::Graphics&) override;
    void mouseDown(const juce::MouseEvent&) override;
    juce::String getTooltip() override;

    // The OUTPUTS page instead of the MIDI page.
    bool page = false;
    // In the Standalone app, where no DAW is around, the page says what happens there instead.
    bool standalone;
    // The save-to-file flow of "SAVE MIDI FILE...", set by the panel.
    std::function<void()> onSaveMidiFile;

    // Runs the action of the control at a point in page units, as a click there does; false when none is there.
    bool clickAt(juce::Point<float> p);
    // The tooltip of the control at a point in page units, as the last paint placed them; empty between controls.
    juce::String tooltipAt(juce::Point<float> p) const;

    // The page's controls in the order they are read, placed as the page draws them, each an object for screen
    // readers that the keyboard's focus reaches: Space or Return on a button clicks it, the arrows step a value box
    // ("<" and ">"), Page Up and Page Down ten steps.
    const std::vector<PageControl>& pageControls();
    juce::Component& pageControlComponent(int control) const;
    // What the keyboard does on control i: false for a key the page does not use.
    bool keyOn(int control, const juce::KeyPress& key);
    // Control i clicked (step 0) or stepped (-1, +1), as the mouse does.
    void operate(int control, int step);
    // Shows the OUTPUTS page (true) or the MIDI page.
    void showPage(bool outputs);
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    friend struct MidiPanelTestAccess;

    struct ClickArea
    {
        juce::Rectangle<float> area;
        std::function<void(int)> action;
    };
    struct TipArea
    {
        juce::Rectangle<float> area;
        juce::String text;
    };

    void timerCallback() override;
    // Places the controls and their click areas, tooltips and accessible objects as a paint would, drawing nothing
    // (a null graphics context); the components follow, and tell screen readers of values that changed.
    void layOut();
    void placeComponents();
    // Every value the page shows, and a repaint when one differs from those of the last repaint.
    std::vector<int> shownValues() const;
    void repaintChanges();
    // Drawing goes to g, nothing is drawn while it is null; either way the controls are registered.
    void paintControls(juce::Graphics* g);
    void paintMidi(juce::Graphics* g);
    void paintOutputs(juce::Graphics* g);

    void text(juce::Graphics*, const juce::String&, juce::Rectangle<float>, float height, juce::Colour,
              juce::Justification) const;
    void label(juce::Graphics*, float x, float y, const juce::String&, const juce::String& tip);
    // name and value are what a screen reader says; a button without a name is named by its text.
    void button(juce::Graphics*, juce::Rectangle<float>, const juce::String&, bool lit, std::function<void(int)>,
                const juce::String& tip, const juce::String& name = {}, const juce::String& value = {});
    void valueBox(juce::Graphics*, float x, float y, float w, const juce::String& name, const juce::String&,
                  std::function<void(int)> change, const juce::String& tip);
    void drawButton(juce::Graphics*, juce::Rectangle<float>, const juce::String&, bool lit) const;
    juce::String tip(vxgeo::PageControl control, int index = 0) const;
    void helpLines(juce::Graphics*, float y, const char* first, const char* second) const;

    // Sets a routing switch (vx::param::output or mute of a sound) inside a change gesture.
    void setSwitch(int param, bool on);
    bool switchOn(int param) const;

    vx::PanelSurface& surface;
    juce::Typeface::Ptr typeface;
    std::vector<ClickArea> clickAreas;
    std::vector<int> repaintedValues;
    std::vector<TipArea> tipAreas;
    std::vector<PageControl> controls;
    std::vector<std::unique_ptr<juce::Component>> controlComponents;
    std::vector<juce::String> toldValues;
    bool builtPage = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiPanel)
};
