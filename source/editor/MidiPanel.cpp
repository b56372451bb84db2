/*
 * Draws and operates a two-page panel: MIDI settings, and each sound's output and mute switches.
 * Everything is laid out in page units and scaled to the component's width. One pass,
 * paintControls, both draws and registers click areas, tooltip areas and accessible controls. With
 * no Graphics it only registers, and layOut uses that to keep one focusable PageControlComponent
 * per control. A timer compares a snapshot of the shown values and relays out and repaints only
 * when the snapshot changes. Clicks, keys and screen-reader presses end in the registered actions,
 * which change state through the surface.
 */
#include "MidiPanel.h"

#include "ExportChoice.h"
#include "NoteName.h"
#include "PanelAccess.h"
#include "PanelDrawing.h"
#include "PanelPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// A lit fill marks a switch that is on or a choice that is chosen; drawButton picks between the
// two fills.
const juce::Colour litFill { 0xff3c50a0 };
const juce::Colour unlitFill { 0xff22203a };
const juce::Colour frameFill { 0xff141224 };
const juce::Colour frameLine { 0xff5a64a0 };
constexpr float shadowAlpha = 0.55f;
constexpr float helpAlpha = 0.8f;
constexpr float corner = 10.0f;

// Indexed by the clock setting only after paintMidi clamps it into the sequencer's source count.
const std::array<const char*, 3> clockNames { "INTERNAL", "DAW", "MIDI CLOCK" };
// A value box's "<" changes by -1, its ">" by +1.
constexpr int arrowWidth = 34;

// Label for a two-state switch: onOff("MIDI OUT", true) gives "MIDI OUT: ON".
juce::String onOff(const char* name, bool on)
{
    return juce::String(name) + (on ? ": ON" : ": OFF");
}

juce::String upper(const char* name)
{
    return juce::String(name).toUpperCase();
}

// A control of the page as a screen reader finds it and the keyboard reaches it; the page under it takes the
// mouse.
class PageControlComponent : public juce::Component
{
public:
    // Clicks fall through to the page, which hit-tests its own areas. Focus order c + 1 makes Tab
    // follow the order in which the page registered its controls.
    PageControlComponent(MidiPanel& p, int c) : page(p), control(c)
    {
        setInterceptsMouseClicks(false, false);
        setWantsKeyboardFocus(true);
        setMouseClickGrabsKeyboardFocus(false);
        setExplicitFocusOrder(c + 1);
    }

    bool keyPressed(const juce::KeyPress& key) override { return page.keyOn(control, key); }

    // Role and actions are fixed when the handler is made: a control with steps is a slider, any
    // other control is a button whose press runs operate with step 0. Value and help are read live
    // through shown().
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        struct Value : juce::AccessibilityTextValueInterface
        {
            explicit Value(const PageControlComponent& o) : owner(o) {}
            bool isReadOnly() const override { return true; }
            juce::String getCurrentValueAsString() const override { return owner.shown().value; }
            void setValueAsString(const juce::String&) override {}
            const PageControlComponent& owner;
        };
        struct Handler : juce::AccessibilityHandler
        {
            Handler(PageControlComponent& o, juce::AccessibilityRole r, juce::AccessibilityActions a)
                : juce::AccessibilityHandler(o, r, std::move(a), { std::make_unique<Value>(o) }), owner(o)
            {
            }
            juce::String getHelp() const override { return owner.shown().tip; }
            const PageControlComponent& owner;
        };
        juce::AccessibilityActions actions;
        if (!shown().steps)
            actions.addAction(juce::AccessibilityActionType::press, [this] { page.operate(control, 0); });
        return std::make_unique<Handler>(
            *this, shown().steps ? juce::AccessibilityRole::slider : juce::AccessibilityRole::button,
            std::move(actions));
    }

    // Looks the control up by index on each call, so it always reflects the list as last
    // registered.
    const MidiPanel::PageControl& shown() const { return page.pageControls()[static_cast<std::size_t>(control)]; }

private:
    MidiPanel& page;
    const int control;
};
} // namespace

// standalone is read once and chooses the tooltip and help texts. layOut runs before the timer
// starts, so the accessible controls exist from the start.
MidiPanel::MidiPanel(vx::PanelSurface& s, juce::Typeface::Ptr face)
    : standalone(s.standaloneApp()), surface(s), typeface(std::move(face))
{
    setOpaque(false);
    // A screen reader finds the page's controls inside it; Tab walks them after the keycaps beside it.
    setFocusContainerType(FocusContainerType::focusContainer);
    layOut();
    startTimer(timerIntervalMs);
}

void MidiPanel::timerCallback()
{
    repaintChanges();
}

// Flattens everything the page's look depends on into one vector: the page flag, the MIDI
// settings, every note, then each sound's output and mute switch as 0 or 1. repaintChanges detects
// a change by comparing two of these.
std::vector<int> MidiPanel::shownValues() const
{
    const auto midi = surface.midiPage();
    std::vector<int> values { page,
                              midi.receiveChannel,
                              midi.sendChannel,
                              midi.accentVelocity,
                              midi.clock,
                              midi.midiOut,
                              midi.ccControl,
                              midi.programChange,
                              midi.presetsRecallMidi,
                              midi.learning,
                              midi.dragChoice,
                              midi.presetsRecallOutputs };
    values.insert(values.end(), midi.notes.begin(), midi.notes.end());
    for (int i = 0; i < vx::numSounds; ++i)
    {
        values.push_back(switchOn(vx::param::output(i)));
        values.push_back(switchOn(vx::param::mute(i)));
    }
    return values;
}

// An equal snapshot does nothing. Otherwise layOut re-registers the controls and announces changed
// values before the repaint.
void MidiPanel::repaintChanges()
{
    auto values = shownValues();
    if (values == repaintedValues)
        return;
    repaintedValues = std::move(values);
    layOut();
    repaint();
}

// Dividing by width / pageWidth maps pixels back to page units: on a component half pageWidth
// wide, a click at x 100 lands at page x 200. A zero width is skipped so nothing divides by zero.
void MidiPanel::mouseDown(const juce::MouseEvent& e)
{
    if (getWidth() <= 0)
        return;
    clickAt(e.position / (static_cast<float>(getWidth()) / pageWidth));
}

// The first area in registration order wins. Bounds are half-open, so a point on a shared edge
// belongs to only one area. The action runs with step 0.
bool MidiPanel::clickAt(juce::Point<float> p)
{
    for (const auto& c : clickAreas)
        if (p.x >= c.area.getX() && p.x < c.area.getRight() && p.y >= c.area.getY() && p.y < c.area.getBottom())
        {
            // The action may change what the page draws; hold it while it runs.
            const auto action = c.action;
            action(0);
            repaintChanges();
            return true;
        }
    return false;
}

// Same first-match rule as clickAt, over the tooltip areas.
juce::String MidiPanel::tooltipAt(juce::Point<float> p) const
{
    for (const auto& t : tipAreas)
        if (t.area.contains(p))
            return t.text;
    return {};
}

juce::String MidiPanel::getTooltip()
{
    if (getWidth() <= 0)
        return {};
    return tooltipAt(getMouseXYRelative().toFloat() / (static_cast<float>(getWidth()) / pageWidth));
}

// The text depends on the control, on the row for per-instrument controls, and on whether the app
// is standalone.
juce::String MidiPanel::tip(vxgeo::PageControl control, int index) const
{
    return vxgeo::pageTooltip(control, index, standalone);
}

// The whole page is drawn under one scale transform: a shadow 6 units lower, the frame, then an
// outline inset 1.5, so its 2-unit stroke stays inside the bounds.
void MidiPanel::paint(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(getWidth()) / pageWidth));
    g.setColour(juce::Colours::black.withAlpha(shadowAlpha));
    g.fillRoundedRectangle({ 0.0f, 6.0f, pageWidth, pageHeight }, corner);
    g.setColour(frameFill);
    g.fillRoundedRectangle({ 0.0f, 0.0f, pageWidth, pageHeight }, corner);
    g.setColour(frameLine);
    g.drawRoundedRectangle({ 1.5f, 1.5f, pageWidth - 3.0f, pageHeight - 3.0f }, corner, 2.0f);
    paintControls(&g);
}

// With a null g every drawing helper returns early, but the lists are refilled in the same order
// as when painting. They are cleared first so that each pass describes only the page now shown.
void MidiPanel::paintControls(juce::Graphics* g)
{
    clickAreas.clear();
    tipAreas.clear();
    controls.clear();
    text(g, page ? "VEXMOR-DOS  OUTPUTS" : "VEXMOR-DOS  MIDI", { 30, 24, 900, 44 }, 40, palette::iceCore,
         juce::Justification::centredLeft);
    if (page)
        paintOutputs(g);
    else
        paintMidi(g);
}

// Components are rebuilt only when the control count changes or the page flips. On later passes,
// only controls whose value text changed raise valueChanged: for example, RECEIVE CHANNEL going
// from 1 to 2.
void MidiPanel::layOut()
{
    paintControls(nullptr);
    setTitle(page ? "OUTPUTS PAGE" : "MIDI PAGE");
    setDescription(page ? "Each sound plays through MAIN 1/2, or click it onto its own output."
                        : "MIDI channels, notes, clock and the MIDI file");
    // Two pages with the same number of controls still need fresh components, hence the page
    // check.
    const bool rebuilt = controlComponents.size() != controls.size() || builtPage != page;
    if (rebuilt)
    {
        builtPage = page;
        controlComponents.clear();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i)
            addAndMakeVisible(*controlComponents.emplace_back(std::make_unique<PageControlComponent>(*this, i)));
        // Reset to empty texts, then filled by the loop below without raising any events.
        toldValues.assign(controls.size(), {});
        placeComponents();
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        auto& component = *controlComponents[i];
        // Titles are refreshed on every pass, not only on a rebuild.
        component.setTitle(controls[i].name);
        if (toldValues[i] == controls[i].value)
            continue;
        toldValues[i] = controls[i].value;
        // Freshly built components skip the event; only an existing component reports that its
        // value changed.
        if (!rebuilt)
            if (auto* handler = component.getAccessibilityHandler())
                handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
    }
}

// Scales each control's page rectangle to pixels and rounds outward, so a component covers its
// whole control.
void MidiPanel::placeComponents()
{
    const float k = static_cast<float>(getWidth()) / pageWidth;
    for (std::size_t i = 0; i < controls.size() && i < controlComponents.size(); ++i)
        controlComponents[i]->setBounds((controls[i].area * k).getSmallestIntegerContainer());
}

void MidiPanel::resized()
{
    placeComponents();
}

const std::vector<MidiPanel::PageControl>& MidiPanel::pageControls()
{
    return controls;
}

// Expects an index below the number of registered controls; it is not checked here.
juce::Component& MidiPanel::pageControlComponent(int control) const
{
    return *controlComponents[static_cast<std::size_t>(control)];
}

// Out-of-range indices are ignored. step is 0 for a press and -1 or +1 for a value box.
// repaintChanges afterwards re-registers the controls with the new state.
void MidiPanel::operate(int control, int step)
{
    if (control < 0 || control >= static_cast<int>(controls.size()))
        return;
    // The action may change what the page registers; hold it while it runs.
    const auto action = controls[static_cast<std::size_t>(control)].operate;
    action(step);
    repaintChanges();
}

// A real flip changes the snapshot's first entry, so repaintChanges relays out and layOut rebuilds
// the components.
void MidiPanel::showPage(bool outputs)
{
    page = outputs;
    repaintChanges();
}

// The key maps through the shared command table by role. A turn of amount n runs n single steps in
// its direction: amount -3 calls operate with -1 three times, and each step reads the setting as
// the previous one left it.
bool MidiPanel::keyOn(int control, const juce::KeyPress& key)
{
    using Kind = vxgeo::KeyCommand::Kind;
    if (control < 0 || control >= static_cast<int>(controls.size()))
        return false;
    const bool steps = controls[static_cast<std::size_t>(control)].steps;
    const auto command = vxgeo::commandFor(steps ? vxgeo::Role::slider : vxgeo::Role::button, keystrokeOf(key));
    if (command.kind == Kind::press)
        operate(control, 0);
    else if (command.kind == Kind::turn)
        for (int i = 0; i < std::abs(command.amount); ++i)
            operate(control, command.amount > 0 ? 1 : -1);
    else
        return false;
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> MidiPanel::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::group);
}

// The midi snapshot is only for display. Each action calls now() when it runs, so a click never
// works from values captured at paint time.
void MidiPanel::paintMidi(juce::Graphics* g)
{
    using vxgeo::PageControl;
    using Setting = vx::MidiSetting;
    const auto midi = surface.midiPage();
    // Each control changes the setting as it stands when it is clicked.
    const auto now = [this] { return surface.midiPage(); };
    const auto set = [this](Setting setting, int value) { surface.setMidiSetting(setting, value); };

    // A label and its value box, one control for a screen reader.
    const auto settingRow = [&](float x, float y, const char* name, PageControl c, float boxX, float boxW,
                                const juce::String& shown, std::function<void(int)> change)
    {
        label(g, x, y, name, tip(c));
        valueBox(g, boxX, y, boxW, name, shown, std::move(change), tip(c));
    };
    // The omni value is shown as OMNI instead of as a number.
    const int rx = midi.receiveChannel;
    settingRow(30, 82, "RECEIVE CHANNEL", PageControl::receiveChannel, 330, 90,
               rx == vx::MidiSettings::omni ? juce::String("OMNI") : juce::String(rx),
               [=](int d) { set(Setting::receiveChannel, now().receiveChannel + d); });
    settingRow(600, 82, "SEND CHANNEL", PageControl::sendChannel, 880, 70, juce::String(midi.sendChannel),
               [=](int d) { set(Setting::sendChannel, now().sendChannel + d); });
    // Each arrow moves the accent velocity by 5, for example 100 to 105; the page itself does not
    // clamp it.
    constexpr int accentStep = 5;
    settingRow(30, 126, "ACCENT AT VELOCITY", PageControl::accentVelocity, 330, 90, juce::String(midi.accentVelocity),
               [=](int d) { set(Setting::accentVelocity, now().accentVelocity + accentStep * d); });
    // Adding numSources before the modulo keeps a step back from 0 from going negative. With three
    // sources, (0 - 1 + 3) % 3 = 2, so the clock wraps to the last source.
    const int numSources = vx::Sequencer::numSyncSources;
    settingRow(600, 126, "CLOCK", PageControl::clock, 720, 230,
               clockNames[static_cast<std::size_t>(std::clamp(midi.clock, 0, numSources - 1))],
               [=](int d) { set(Setting::clock, (now().clock + d + numSources) % numSources); });

    // field points to the matching bool in the settings; a click reads it fresh through now() and
    // sends its negation.
    const auto switchButton = [&](juce::Rectangle<float> r, const char* name, bool on, Setting setting,
                                  bool vx::MidiPageSettings::*field, PageControl c)
    {
        button(
            g, r, onOff(name, on), on, [=](int) { set(setting, !(now().*field)); }, tip(c), name, on ? "ON" : "OFF");
    };
    switchButton({ 30, 176, 250, 36 }, "MIDI OUT", midi.midiOut, Setting::midiOut, &vx::MidiPageSettings::midiOut,
                 PageControl::midiOut);
    switchButton({ 296, 176, 250, 36 }, "CC CONTROL", midi.ccControl, Setting::ccControl,
                 &vx::MidiPageSettings::ccControl, PageControl::ccControl);
    switchButton({ 562, 176, 270, 36 }, "PROGRAM CHG", midi.programChange, Setting::programChange,
                 &vx::MidiPageSettings::programChange, PageControl::programChange);
    switchButton({ 30, 224, 520, 36 }, "PRESETS RECALL MIDI", midi.presetsRecallMidi, Setting::presetsRecallMidi,
                 &vx::MidiPageSettings::presetsRecallMidi, PageControl::presetsRecallMidi);

    text(g, "INSTRUMENT", { 30, 282, 300, 30 }, 28, palette::iceCore, juce::Justification::centredLeft);
    text(g, "NOTE", { 360, 282, 160, 30 }, 28, palette::iceCore, juce::Justification::centred);
    // Rows are 40 units apart from y 320. The name and tip area start at the whole unit below each
    // row's y.
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        const float y = 320.0f + 40.0f * static_cast<float>(i);
        const juce::Rectangle<float> name { 30, std::trunc(y), 300, 32 };
        text(g, vx::instNames[i], name, 25, palette::iceEdge, juce::Justification::centredLeft);
        tipAreas.push_back({ name, tip(PageControl::note, i) });
        const juce::String instrument = upper(vx::instNames[i]);
        // setNote receives the current note plus the step; the page does not bound the result.
        valueBox(
            g, 340, y, 120, instrument + " NOTE", vx::noteText(midi.notes[index]),
            [=, this](int d) { surface.setNote(i, now().notes[index] + d); }, tip(PageControl::note, i));
        // LEARN on row i starts learning for i. PLAY on the learning row sets noLearn, and LEARN
        // on another row moves learning there.
        const bool learning = midi.learning == i;
        button(
            g, { 590, y, 90, 32 }, learning ? "PLAY" : "LEARN", learning,
            [=](int) { set(Setting::learning, now().learning == i ? vx::MidiSettings::noLearn : i); },
            tip(PageControl::learn, i), instrument + " LEARN", learning ? "PLAY A NOTE" : "");
    }

    const auto& lines = vxgeo::pageLines(standalone);
    text(g, "DRAG THE MIDI FILE", { 730, 282, 374, 30 }, 28, palette::iceCore, juce::Justification::centredLeft);
    text(g, lines.dragTarget, { 730, 314, 374, 28 }, 23, palette::iceEdge, juce::Justification::centredLeft);
    // Only the chosen export choice is lit, and a click sets dragChoice to that row's index.
    for (int j = 0; j < vx::MidiSettings::numExportChoices; ++j)
        button(
            g, { 730, 352.0f + 42.0f * static_cast<float>(j), 374, 34 }, vx::exportChoiceLabels[j],
            midi.dragChoice == j, [=](int) { set(Setting::dragChoice, j); }, tip(PageControl::dragChoice, j), {},
            midi.dragChoice == j ? "chosen" : "");

    helpLines(g, 774, "Separate audio outputs for each sound: the OUTPUT key, next to MIDI.", lines.midiClosing);
    // Passes straight to the surface; the notes are re-read on the next snapshot.
    button(
        g, { 30, 840, 260, 40 }, "RESET NOTES", false, [this](int) { surface.resetNotes(); },
        tip(PageControl::resetNotes));
    // Does nothing while no onSaveMidiFile handler is set.
    button(
        g, { 310, 840, 330, 40 }, "SAVE MIDI FILE...", false,
        [this](int)
        {
            if (onSaveMidiFile)
                onSaveMidiFile();
        },
        tip(PageControl::saveMidiFile));
}

void MidiPanel::paintOutputs(juce::Graphics* g)
{
    using vxgeo::PageControl;
    text(g, "Each sound plays through MAIN 1/2, or click it onto its own output.", { 30, 82, 1080, 32 }, 26,
         palette::iceEdge, juce::Justification::centredLeft);

    // Each switch is set in its own gesture, followed by one message for the whole change.
    const auto allTo = [this](bool own, const char* message)
    {
        for (int i = 0; i < vx::numSounds; ++i)
            setSwitch(vx::param::output(i), own);
        surface.show(message);
    };
    button(
        g, { 30, 132, 340, 36 }, "ALL TO OWN OUTPUTS", false, [allTo](int) { allTo(true, "ALL TO OWN OUTPUTS"); },
        tip(PageControl::allToOwnOutputs));
    button(
        g, { 386, 132, 260, 36 }, "ALL TO MAIN", false, [allTo](int) { allTo(false, "ALL TO MAIN"); },
        tip(PageControl::allToMain));
    // Read at paint time for the label only; the click reads the setting fresh before flipping it.
    const bool recallOut = surface.midiPage().presetsRecallOutputs;
    button(
        g, { 662, 132, 442, 36 }, onOff("PRESETS RECALL OUTPUTS", recallOut), recallOut,
        [this](int)
        {
            const bool on = !surface.midiPage().presetsRecallOutputs;
            surface.setMidiSetting(vx::MidiSetting::presetsRecallOutputs, on);
#if JUCE_WINDOWS
            // Only Windows builds put a message on the screen for this toggle; elsewhere on has no
            // further use.
            surface.show(on ? "PRESETS RECALL OUTPUTS" : "PRESETS KEEP OUTPUTS");
#else
            juce::ignoreUnused(on);
#endif
        },
        tip(PageControl::presetsRecallOutputs), "PRESETS RECALL OUTPUTS", recallOut ? "ON" : "OFF");

    text(g, "SOUND", { 30, 196, 300, 30 }, 28, palette::iceCore, juce::Justification::centredLeft);
    text(g, "OUTPUT", { 360, 196, 300, 30 }, 28, palette::iceCore, juce::Justification::centred);
    text(g, "MUTE", { 700, 196, 160, 30 }, 28, palette::iceCore, juce::Justification::centred);
    for (int i = 0; i < vx::numSounds; ++i)
    {
        // Rows are 44 units apart from y 238.
        const float y = 238.0f + 44.0f * static_cast<float>(i);
        const juce::String name = vx::auxNames[i];
        const juce::Rectangle<float> nameArea { 30, std::trunc(y), 320, 34 };
        text(g, name, nameArea, 25, palette::iceEdge, juce::Justification::centredLeft);
        tipAreas.push_back({ nameArea, tip(PageControl::output, i) });
        const int outParam = vx::param::output(i), muteParam = vx::param::mute(i);
        const bool own = switchOn(outParam), muted = switchOn(muteParam);
        // Output 1/2 is the main pair; sound i has output i + 2.
        const juce::String output = juce::String(i + 2);
        const juce::String shownOutput = own ? "OWN: OUTPUT " + output : juce::String("MAIN 1/2");
        // Unlike the MIDI page, these actions capture own and muted as painted, so a click flips
        // the state last shown. The repaintChanges after each click re-registers them with the new
        // state.
        button(
            g, { 360, y, 300, 34 }, shownOutput, own,
            [this, outParam, own, name, output](int)
            {
                setSwitch(outParam, !own);
                // For sound 0 moving onto its own output this shows the upper-cased name followed
                // by ": OUT 2".
                surface.show((name.toUpperCase() + (own ? ": MAIN" : ": OUT " + output)).toStdString());
            },
            tip(PageControl::output, i), name.toUpperCase() + " OUTPUT", shownOutput);
        button(
            g, { 700, y, 160, 34 }, muted ? "MUTED" : "ON", muted,
            [this, muteParam, muted, name](int)
            {
                setSwitch(muteParam, !muted);
                surface.show((name.toUpperCase() + (muted ? ": ON" : ": MUTED")).toStdString());
            },
            tip(PageControl::mute, i), name.toUpperCase() + " MUTE", muted ? "MUTED" : "ON");
    }
    const auto& lines = vxgeo::pageLines(standalone);
    helpLines(g, 694, lines.outputsSetup,
              "Output 2 = Bass Drum ... Output 11 = Ride. Click OUTPUT again to close this page.");
}

// Each switch change is one complete gesture, writing 1 for on and 0 for off.
void MidiPanel::setSwitch(int param, bool on)
{
    surface.beginGesture(param);
    surface.setParam(param, on ? 1.0f : 0.0f);
    surface.endGesture(param);
}

// The same 0.5 threshold that blockSetup uses when it reads the output and mute switches.
bool MidiPanel::switchOn(int param) const
{
    return surface.paramValue(param) > 0.5f;
}

// A null g draws nothing. Text too wide for r is shortened with an ellipsis.
void MidiPanel::text(juce::Graphics* g, const juce::String& s, juce::Rectangle<float> r, float height,
                     juce::Colour colour, juce::Justification justification) const
{
    if (g == nullptr)
        return;
    g->setColour(colour);
    g->setFont(pixelFont(typeface, height));
    g->drawText(s, r, justification, true);
}

// The position is truncated to whole units; the tip area is capped at the label's 420-unit width.
void MidiPanel::label(juce::Graphics* g, float x, float y, const juce::String& s, const juce::String& tip)
{
    const juce::Rectangle<float> r { std::trunc(x), std::trunc(y), 420, 32 };
    text(g, s, r, 26, palette::iceEdge, juce::Justification::centredLeft);
    // Only as far as the label's text: the rest of its row belongs to its value box.
    tipAreas.push_back({ r.withWidth(std::min(r.getWidth(), pixelFont(typeface, 26).getStringWidthFloat(s))), tip });
}

// A lit button gets the brighter fill and a fully opaque edge; an unlit one gets a 0.6-alpha edge.
void MidiPanel::drawButton(juce::Graphics* g, juce::Rectangle<float> r, const juce::String& s, bool lit) const
{
    if (g == nullptr)
        return;
    constexpr float buttonCorner = 4.0f;
    g->setColour(lit ? litFill : unlitFill);
    g->fillRoundedRectangle(r, buttonCorner);
    g->setColour(palette::iceEdge.withAlpha(lit ? 1.0f : 0.6f));
    g->drawRoundedRectangle(r, buttonCorner, 1.2f);
    text(g, s, r, 24, palette::iceCore, juce::Justification::centred);
}

// When name is empty, the accessible name falls back to the button's text. steps is false, so the
// control presents as a button.
void MidiPanel::button(juce::Graphics* g, juce::Rectangle<float> r, const juce::String& s, bool lit,
                       std::function<void(int)> action, const juce::String& tip, const juce::String& name,
                       const juce::String& value)
{
    drawButton(g, r, s, lit);
    // The action is copied into clickAreas before it is moved into controls; in the reverse order,
    // clickAreas would receive an empty function.
    clickAreas.push_back({ r, action });
    tipAreas.push_back({ r, tip });
    controls.push_back({ r, name.isEmpty() ? s : name, value, tip, false, std::move(action) });
}

// Arrows 34 wide with 4-unit gaps: with x 330 and w 90, "<" spans 330–364, the value 368–458 and
// ">" 462–496.
void MidiPanel::valueBox(juce::Graphics* g, float x, float y, float w, const juce::String& name, const juce::String& s,
                         std::function<void(int)> change, const juce::String& tip)
{
    const juce::Rectangle<float> less { x, y, arrowWidth, 32 }, value { x + 38, y, w, 32 },
        more { x + 42 + w, y, arrowWidth, 32 };
    drawButton(g, less, "<", false);
    text(g, s, value, 26, palette::iceCore, juce::Justification::centred);
    drawButton(g, more, ">", false);
    clickAreas.push_back({ less, [change](int) { change(-1); } });
    clickAreas.push_back({ more, [change](int) { change(+1); } });
    tipAreas.push_back({ less, tip });
    tipAreas.push_back({ value, tip });
    tipAreas.push_back({ more, tip });
    // One stepping control spans both arrows. change is moved only after the arrow lambdas have
    // copied it.
    controls.push_back({ less.getUnion(more), name, s, tip, true, std::move(change) });
}

void MidiPanel::helpLines(juce::Graphics* g, float y, const char* first, const char* second) const
{
    const auto colour = palette::iceEdge.withAlpha(helpAlpha);
    text(g, first, { 30, y, 1080, 26 }, 21, colour, juce::Justification::centredLeft);
    text(g, second, { 30, y + 26, 1080, 26 }, 21, colour, juce::Justification::centredLeft);
}
