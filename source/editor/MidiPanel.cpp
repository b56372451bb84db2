#include "MidiPanel.h"

#include "ExportChoice.h"
#include "NoteName.h"
#include "PanelDrawing.h"
#include "PanelPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
const juce::Colour litFill { 0xff3c50a0 };
const juce::Colour unlitFill { 0xff22203a };
const juce::Colour frameFill { 0xff141224 };
const juce::Colour frameLine { 0xff5a64a0 };
constexpr float shadowAlpha = 0.55f;
constexpr float helpAlpha = 0.8f;
constexpr float corner = 10.0f;

const std::array<const char*, 3> clockNames { "INTERNAL", "DAW", "MIDI CLOCK" };
// A value box's "<" changes by -1, its ">" by +1.
constexpr int arrowWidth = 34;

juce::String onOff(const char* name, bool on)
{
    return juce::String(name) + (on ? ": ON" : ": OFF");
}
} // namespace

MidiPanel::MidiPanel(vx::PanelSurface& s, juce::Typeface::Ptr face)
    : standalone(s.standaloneApp()), surface(s), typeface(std::move(face))
{
    setOpaque(false);
    startTimer(timerIntervalMs);
}

void MidiPanel::timerCallback()
{
    repaintChanges();
}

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

void MidiPanel::repaintChanges()
{
    auto values = shownValues();
    if (values == repaintedValues)
        return;
    repaintedValues = std::move(values);
    repaint();
}

void MidiPanel::mouseDown(const juce::MouseEvent& e)
{
    if (getWidth() <= 0)
        return;
    clickAt(e.position / (static_cast<float>(getWidth()) / pageWidth));
}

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

juce::String MidiPanel::tip(vxgeo::PageControl control, int index) const
{
    return vxgeo::pageTooltip(control, index, standalone);
}

void MidiPanel::paint(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(getWidth()) / pageWidth));
    g.setColour(juce::Colours::black.withAlpha(shadowAlpha));
    g.fillRoundedRectangle({ 0.0f, 6.0f, pageWidth, pageHeight }, corner);
    g.setColour(frameFill);
    g.fillRoundedRectangle({ 0.0f, 0.0f, pageWidth, pageHeight }, corner);
    g.setColour(frameLine);
    g.drawRoundedRectangle({ 1.5f, 1.5f, pageWidth - 3.0f, pageHeight - 3.0f }, corner, 2.0f);

    clickAreas.clear();
    tipAreas.clear();
    text(g, page ? "VEXMOR-DOS  OUTPUTS" : "VEXMOR-DOS  MIDI", { 30, 24, 900, 44 }, 40, palette::iceCore,
         juce::Justification::centredLeft);
    if (page)
        paintOutputs(g);
    else
        paintMidi(g);
}

void MidiPanel::paintMidi(juce::Graphics& g)
{
    using vxgeo::PageControl;
    using Setting = vx::MidiSetting;
    const auto midi = surface.midiPage();
    // Each control changes the setting as it stands when it is clicked.
    const auto now = [this] { return surface.midiPage(); };
    const auto set = [this](Setting setting, int value) { surface.setMidiSetting(setting, value); };

    label(g, 30, 82, "RECEIVE CHANNEL", tip(PageControl::receiveChannel));
    const int rx = midi.receiveChannel;
    valueBox(
        g, 330, 82, 90, rx == vx::MidiSettings::omni ? juce::String("OMNI") : juce::String(rx),
        [=](int d) { set(Setting::receiveChannel, now().receiveChannel + d); }, tip(PageControl::receiveChannel));
    label(g, 600, 82, "SEND CHANNEL", tip(PageControl::sendChannel));
    valueBox(
        g, 880, 82, 70, juce::String(midi.sendChannel),
        [=](int d) { set(Setting::sendChannel, now().sendChannel + d); }, tip(PageControl::sendChannel));
    label(g, 30, 126, "ACCENT AT VELOCITY", tip(PageControl::accentVelocity));
    constexpr int accentStep = 5;
    valueBox(
        g, 330, 126, 90, juce::String(midi.accentVelocity),
        [=](int d) { set(Setting::accentVelocity, now().accentVelocity + accentStep * d); },
        tip(PageControl::accentVelocity));
    label(g, 600, 126, "CLOCK", tip(PageControl::clock));
    const int numSources = vx::Sequencer::numSyncSources;
    valueBox(
        g, 720, 126, 230, clockNames[static_cast<std::size_t>(std::clamp(midi.clock, 0, numSources - 1))],
        [=](int d) { set(Setting::clock, (now().clock + d + numSources) % numSources); }, tip(PageControl::clock));

    const auto switchButton = [&](juce::Rectangle<float> r, const char* name, bool on, Setting setting,
                                  bool vx::MidiPageSettings::*field, PageControl c)
    {
        button(
            g, r, onOff(name, on), on, [=](int) { set(setting, !(now().*field)); }, tip(c));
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
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        const float y = 320.0f + 40.0f * static_cast<float>(i);
        const juce::Rectangle<float> name { 30, std::trunc(y), 300, 32 };
        text(g, vx::instNames[i], name, 25, palette::iceEdge, juce::Justification::centredLeft);
        tipAreas.push_back({ name, tip(PageControl::note, i) });
        valueBox(
            g, 340, y, 120, vx::noteText(midi.notes[index]),
            [=, this](int d) { surface.setNote(i, now().notes[index] + d); }, tip(PageControl::note, i));
        const bool learning = midi.learning == i;
        button(
            g, { 590, y, 90, 32 }, learning ? "PLAY" : "LEARN", learning,
            [=](int) { set(Setting::learning, now().learning == i ? vx::MidiSettings::noLearn : i); },
            tip(PageControl::learn, i));
    }

    const auto& lines = vxgeo::pageLines(standalone);
    text(g, "DRAG THE MIDI FILE", { 730, 282, 374, 30 }, 28, palette::iceCore, juce::Justification::centredLeft);
    text(g, lines.dragTarget, { 730, 314, 374, 28 }, 23, palette::iceEdge, juce::Justification::centredLeft);
    for (int j = 0; j < vx::MidiSettings::numExportChoices; ++j)
        button(
            g, { 730, 352.0f + 42.0f * static_cast<float>(j), 374, 34 }, vx::exportChoiceLabels[j],
            midi.dragChoice == j, [=](int) { set(Setting::dragChoice, j); }, tip(PageControl::dragChoice, j));

    helpLines(g, 774, "Separate audio outputs for each sound: the OUTPUT key, next to MIDI.", lines.midiClosing);
    button(
        g, { 30, 840, 260, 40 }, "RESET NOTES", false, [this](int) { surface.resetNotes(); },
        tip(PageControl::resetNotes));
    button(
        g, { 310, 840, 330, 40 }, "SAVE MIDI FILE...", false,
        [this](int)
        {
            if (onSaveMidiFile)
                onSaveMidiFile();
        },
        tip(PageControl::saveMidiFile));
}

void MidiPanel::paintOutputs(juce::Graphics& g)
{
    using vxgeo::PageControl;
    text(g, "Each sound plays through MAIN 1/2, or click it onto its own output.", { 30, 82, 1080, 32 }, 26,
         palette::iceEdge, juce::Justification::centredLeft);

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
    const bool recallOut = surface.midiPage().presetsRecallOutputs;
    button(
        g, { 662, 132, 442, 36 }, onOff("PRESETS RECALL OUTPUTS", recallOut), recallOut,
        [this](int)
        {
            const bool on = !surface.midiPage().presetsRecallOutputs;
            surface.setMidiSetting(vx::MidiSetting::presetsRecallOutputs, on);
#if JUCE_WINDOWS
            surface.show(on ? "PRESETS RECALL OUTPUTS" : "PRESETS KEEP OUTPUTS");
#else
            juce::ignoreUnused(on);
#endif
        },
        tip(PageControl::presetsRecallOutputs));

    text(g, "SOUND", { 30, 196, 300, 30 }, 28, palette::iceCore, juce::Justification::centredLeft);
    text(g, "OUTPUT", { 360, 196, 300, 30 }, 28, palette::iceCore, juce::Justification::centred);
    text(g, "MUTE", { 700, 196, 160, 30 }, 28, palette::iceCore, juce::Justification::centred);
    for (int i = 0; i < vx::numSounds; ++i)
    {
        const float y = 238.0f + 44.0f * static_cast<float>(i);
        const juce::String name = vx::auxNames[i];
        const juce::Rectangle<float> nameArea { 30, std::trunc(y), 320, 34 };
        text(g, name, nameArea, 25, palette::iceEdge, juce::Justification::centredLeft);
        tipAreas.push_back({ nameArea, tip(PageControl::output, i) });
        const int outParam = vx::param::output(i), muteParam = vx::param::mute(i);
        const bool own = switchOn(outParam), muted = switchOn(muteParam);
        // Output 1/2 is the main pair; sound i has output i + 2.
        const juce::String output = juce::String(i + 2);
        button(
            g, { 360, y, 300, 34 }, own ? "OWN: OUTPUT " + output : juce::String("MAIN 1/2"), own,
            [this, outParam, own, name, output](int)
            {
                setSwitch(outParam, !own);
                surface.show((name.toUpperCase() + (own ? ": MAIN" : ": OUT " + output)).toStdString());
            },
            tip(PageControl::output, i));
        button(
            g, { 700, y, 160, 34 }, muted ? "MUTED" : "ON", muted,
            [this, muteParam, muted, name](int)
            {
                setSwitch(muteParam, !muted);
                surface.show((name.toUpperCase() + (muted ? ": ON" : ": MUTED")).toStdString());
            },
            tip(PageControl::mute, i));
    }
    const auto& lines = vxgeo::pageLines(standalone);
    helpLines(g, 694, lines.outputsSetup,
              "Output 2 = Bass Drum ... Output 11 = Ride. Click OUTPUT again to close this page.");
}

void MidiPanel::setSwitch(int param, bool on)
{
    surface.beginGesture(param);
    surface.setParam(param, on ? 1.0f : 0.0f);
    surface.endGesture(param);
}

bool MidiPanel::switchOn(int param) const
{
    return surface.paramValue(param) > 0.5f;
}

void MidiPanel::text(juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, float height,
                     juce::Colour colour, juce::Justification justification) const
{
    g.setColour(colour);
    g.setFont(pixelFont(typeface, height));
    g.drawText(s, r, justification, true);
}

void MidiPanel::label(juce::Graphics& g, float x, float y, const juce::String& s, const juce::String& tip)
{
    const juce::Rectangle<float> r { std::trunc(x), std::trunc(y), 420, 32 };
    text(g, s, r, 26, palette::iceEdge, juce::Justification::centredLeft);
    // Only as far as the label's text: the rest of its row belongs to its value box.
    tipAreas.push_back({ r.withWidth(std::min(r.getWidth(), pixelFont(typeface, 26).getStringWidthFloat(s))), tip });
}

void MidiPanel::button(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& s, bool lit,
                       std::function<void(int)> action, const juce::String& tip)
{
    constexpr float buttonCorner = 4.0f;
    g.setColour(lit ? litFill : unlitFill);
    g.fillRoundedRectangle(r, buttonCorner);
    g.setColour(palette::iceEdge.withAlpha(lit ? 1.0f : 0.6f));
    g.drawRoundedRectangle(r, buttonCorner, 1.2f);
    text(g, s, r, 24, palette::iceCore, juce::Justification::centred);
    clickAreas.push_back({ r, std::move(action) });
    tipAreas.push_back({ r, tip });
}

void MidiPanel::valueBox(juce::Graphics& g, float x, float y, float w, const juce::String& s,
                         std::function<void(int)> change, const juce::String& tip)
{
    button(
        g, { x, y, arrowWidth, 32 }, "<", false, [change](int) { change(-1); }, tip);
    const juce::Rectangle<float> value { x + 38, y, w, 32 };
    text(g, s, value, 26, palette::iceCore, juce::Justification::centred);
    tipAreas.push_back({ value, tip });
    button(
        g, { x + 42 + w, y, arrowWidth, 32 }, ">", false, [change](int) { change(+1); }, tip);
}

void MidiPanel::helpLines(juce::Graphics& g, float y, const char* first, const char* second) const
{
    const auto colour = palette::iceEdge.withAlpha(helpAlpha);
    text(g, first, { 30, y, 1080, 26 }, 21, colour, juce::Justification::centredLeft);
    text(g, second, { 30, y + 26, 1080, 26 }, 21, colour, juce::Justification::centredLeft);
}
