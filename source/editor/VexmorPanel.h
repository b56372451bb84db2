#pragma once

#include "HitTest.h"
#include "MidiPanel.h"
#include "PanelAccess.h"
#include "PanelDrawing.h"
#include "PanelFace.h"
#include "PanelSurface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The front panel: the picture of the machine, drawn scaled to the component, with what changes drawn over it
// (the held key, knob pointers, lamps, the screen, the small displays, the LED and the keycaps). What is lit and
// what the texts say comes from the panel's view of the machine; the glowing texts keep their blurred halos until
// their text changes. Every tick of the instrument's timer compares what the machine shows now with what is on
// screen and repaints only where they differ, so a machine at rest costs next to nothing. It reaches the instrument
// only through its surface, and hands the front-panel controller the rename dialog and the preset menu while it
// lives.
class VexmorPanel : public juce::Component,
                    public juce::SettableTooltipClient,
                    private vx::TickListener,
                    public juce::DragAndDropContainer,
                    private ControlHost
{
public:
    // How long the LED shows a moved knob's value.
    static constexpr juce::uint32 readoutMs = 3000;

    explicit VexmorPanel(vx::PanelSurface&);
    ~VexmorPanel() override;

    // Draws the picture and every element that meets the region being painted.
    void paint(juce::Graphics&) override;
    // Reads the machine and repaints the areas where it shows something else than the screen does, as the timer does
    // every tick and the mouse at once. The first call repaints everything.
    void repaintChanges();
    // How the panel asks for an area in component pixels to be painted again; the component's repaint by default.
    std::function<void(juce::Rectangle<int>)> repaintArea;

    // Played with the mouse: keys act on mouse-down through the front-panel controller, knobs and mini displays
    // turn by dragging, the wheel and double-click, each change inside a host change gesture; the screen browses
    // presets and the keycaps toggle sync, open the pages and drag the pattern out as MIDI files. The panel never
    // takes the host's keyboard.
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyStateChanged(bool isKeyDown) override;
    // With the keyboard's focus on the panel itself: Tab and Shift+Tab go to its first and last control, Alt with the
    // number row presses step keys; every other key goes on.
    bool keyPressed(const juce::KeyPress& key) override;
    juce::String getTooltip() override;
    // The tooltip at a point in component pixels.
    juce::String tooltipAt(juce::Point<float> position) const;
    // The timer's watch over the knobs: from its second call on, a knob whose value moved (by the mouse, the host,
    // MIDI or a preset load) is shown on the LED for a while; the tempo knob shows anyway.
    void noticeKnobMoves();
    // The knob whose value the LED shows now, -1 for none.
    int knobOnLed() const;
    // How a drag of the MIDI keycap hands its files to the desktop; the desktop's own file drag by default. False
    // when no drag started.
    std::function<bool(const juce::StringArray&)> startFileDrag;

    // Played without a mouse: every control is an object a screen reader finds by its role, printed name, value
    // and help, and one that the keyboard's focus reaches in reading order (Tab, Shift+Tab), with a ring drawn
    // around it while the keyboard moves it. Space or Return presses a focused key for as long as it is held, the
    // arrows turn a focused knob, Alt with the number row presses step keys 1..10 (vxgeo::commandFor); a click
    // takes the focus to what it hit. What the screen's status line says anew, and the preset that comes in, is
    // announced; the open MIDI page hides the controls it covers.
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    // The component standing for control i of vxgeo::panelControls().
    ControlComponent& controlComponent(int control) const;
    // What control i says to a screen reader beside its name: its value now and its help.
    juce::String valueOf(int control) const override;
    juce::String helpOf(int control) const override;
    // The control the keyboard's focus is on, -1 for none.
    int focusedControl() const noexcept { return keyboardFocus; }
    // Says a text to a screen reader; the framework's announcement by default.
    std::function<void(const juce::String&)> announce;
    // What the screen reader hears now of what changed since the last call: the screen's news, and the focused
    // control's value.
    void tellReaders(const vx::view::PanelSnapshot& now);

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

    // The preset menu, its items and the dialogs. Menus and dialogs report back through callbacks that hold the
    // panel weakly and do nothing once it is gone; without a window on screen nothing pops up.
    juce::PopupMenu presetMenu(int current) const;
    std::function<void(int)> presetMenuCallback(int current);
    void presetMenuResult(int result, int current);
    void initMachine();
    void showSaveAs();
    // The open save or rename dialog, null when none is (and always without a display to lay it out on); the
    // dialog's answer as its buttons give it, and a callback that gives it while this panel and this dialog live.
    juce::AlertWindow* openDialog() const noexcept { return dialog.get(); }
    void answerDialog(int result);
    std::function<void(int)> dialogCallback();
    // What the dialogs' buttons do with their fields: save into the typed slot (asking before it overwrites another
    // slot's user preset) and rename a slot, each saying on the screen how it went.
    void saveTo(const juce::String& slotText, const juce::String& name, int current);
    void renameTo(int slot, const juce::String& name);

    // The MIDI / OUTPUTS page over the panel, null while closed; the file flow of its "SAVE MIDI FILE...", and what
    // the chosen file receives.
    void openMidiPanel();
    // Opens the page on OUTPUTS.
    void openOutputsPage();
    // Closes the page and repaints the panel it covered.
    void closeMidiPanel();
    // Keeps the page at its place over the panel as the window is resized.
    void placeMidiPage();
    MidiPanel* midiPage() const noexcept { return midiPanel.get(); }
    void saveMidiFile();
    juce::File proposedMidiFile() const;
    void writeMidiFile(const juce::File& file);

private:
    friend struct VexmorPanelTestAccess;

    void afterTick() override;
    // What the panel shows now: the machine's state as the surface copies it, the LED's read-out and what the mouse
    // holds.
    vx::view::PanelSnapshot snapshot() const;
    // Repaints where face differs from what is on screen, then takes it as on screen. Areas hidden under the open
    // MIDI page wait for the page to close.
    void repaintDifferences(const vx::view::PanelFace& face);
    // An area in design units as whole component pixels, rounded outwards.
    juce::Rectangle<int> windowArea(const vxgeo::R& area) const;
    void openDialog(std::unique_ptr<juce::AlertWindow> window, std::function<void(int)> answer);
    juce::Rectangle<int> screenArea() const;
    // Saves the machine into a slot and says how it went; a question's action runs it after the panel may be gone.
    static void saveAndTell(vx::PanelSurface&, int slot, const juce::String& name);

    // What a press does on what it hits (a key, an arrow, the screen, a keycap) and what its release does, for the
    // mouse and the keyboard alike.
    void pressHit(const vxgeo::Hit& hit, bool shift, bool alt);
    void releaseHit();
    juce::String tooltipOf(const vxgeo::Hit& hit) const;

    // ControlHost: the controls' components ask the panel.
    bool keyOn(int control, const juce::KeyPress& key) override;
    void keysReleased() override;
    void focusMoved(int control, bool byKeyboard) override;
    void activate(int control) override;
    void setKnob(int control, double value) override;
    KnobRange knobRange(int control) const override;
    void buildControlComponents();
    // The controls under the open MIDI page leave the tree and the keyboard's reach.
    void showControlsForPage();
    // A click takes the keyboard's focus to the control it hit, without the ring.
    void focusClicked(const vxgeo::Hit& hit);
    // The parameter (vx::param::) of control i when it turns one (a knob, a cymbal's tune display), -1 otherwise;
    // its value as the host writes it.
    static int knobParameterOf(int control);
    std::string knobText(int control) const;
    // A parameter set from the keyboard or an assistive client to a normalised value, as one host gesture.
    void setKnobValue(int param, float value);

    // The parameter (vx::param::) a knob or a mini display turns, -1 for anything else.
    static int parameterOf(const vxgeo::Hit& hit);
    juce::Point<float> toDesign(juce::Point<float> position) const;
    void endGesture();
    void dragMidiFile();

    // The press in progress: what it hit, where (component pixels) and the dragged parameter's value then; the
    // parameter inside an open change gesture, -1 for none; the knobs' values at the last timer tick, -1 before the
    // first.
    vxgeo::Hit downHit;
    juce::Point<float> downPos;
    float downValue = 0.0f;
    int gestureParam = -1;
    std::vector<float> knobSeen;

    // The rename or save dialog and what its buttons do; the page over the panel; the native file dialog while open.
    std::unique_ptr<juce::AlertWindow> dialog;
    std::function<void(int)> dialogAnswer;
    std::unique_ptr<MidiPanel> midiPanel;
    std::shared_ptr<juce::FileChooser> chooser;

    void drawPressedKey(juce::Graphics& g, const vxgeo::R& r) const;
    void drawScreen(juce::Graphics& g, const vx::view::PanelFace& face);
    void drawScreenText(juce::Graphics& g, const vx::view::PanelFace& face, bool crisp) const;
    void drawMini(juce::Graphics& g, int display, const std::string& text);
    void drawLed(juce::Graphics& g, const std::string& text);
    void drawKeyCap(juce::Graphics& g, const vxgeo::R& r, const juce::String& text, bool pressed,
                    juce::Colour colour) const;
    // Picture pixels per design unit, 0 without a picture.
    float pictureScale() const;

    vx::PanelSurface& surface;
    juce::Image image;
    ScaledPicture picture;
    juce::Typeface::Ptr typeface;

    // What the mouse holds down: a key, the keycaps, the screen's arrows.
    int pressedKey = -1;
    bool outputPressed = false, syncPressed = false, midiPressed = false, midiDragged = false;
    bool prevPressed = false, nextPressed = false;

    int readoutKnob = -1;
    juce::uint32 readoutUntil = 0; // millisecond counter

    // The controls as a screen reader and the keyboard find them; the control with the keyboard's focus and
    // whether its ring shows (a keyboard moved it there); the key that holds a press down, 0 for none; what the
    // readers were last told: the machine, and the focused control's value.
    std::vector<std::unique_ptr<ControlGroupComponent>> groupComponents;
    std::vector<std::unique_ptr<ControlComponent>> controlComponents;
    int keyboardFocus = -1;
    bool focusRingShown = false;
    int keyHoldingPress = 0;
    std::optional<vx::view::PanelSnapshot> told;
    int toldFocus = -1;
    juce::String toldValue;

    // What the screen shows, as last painted or asked to be repainted; none before the first paint.
    std::optional<vx::view::PanelFace> shown;

    // The glowing texts and their halos, rebuilt only when the text changes.
    juce::String ledText;
    juce::Image ledHalo;
    juce::String screenKey;
    juce::Image screenHalo;
    std::array<juce::String, vxgeo::numMinis> miniText;
    std::array<juce::Image, vxgeo::numMinis> miniHalo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorPanel)
};
