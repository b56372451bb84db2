/*
 * Turns mouse input on the panel into actions on the surface. mouseDown hit-tests the position in
 * design units. A knob or mini opens an edit gesture and stores the start position and value that
 * mouseDrag works from; any other hit goes to pressHit. mouseUp ends the gesture, and releaseHit
 * acts on the keycaps and clears every press flag. downHit, downPos, downValue and gestureParam
 * carry one press from down through drag to up. Double-click and wheel each set a value inside a
 * gesture, tooltips use the same hit test, and noticeKnobMoves compares each knob with the value
 * last seen to decide when to show a readout.
 */
#include "VexmorPanel.h"

#include "ExportChoice.h"
#include "Geometry.h"
#include "PanelGestures.h"
#include "Tooltips.h"

#include <cmath>

namespace
{
constexpr float knobMoveThreshold = 0.0001f; // a smaller change of a knob's value is not a move
// The export choices that dragMidiFile writes one by one when all separate clips are chosen; its
// loop includes both ends.
constexpr int firstSeparateClip = vx::exportchoice::pattern1;
constexpr int lastSeparateClip = vx::exportchoice::pattern4;

// Knobs and minis are turned by dragging. Every other kind of hit is pressed.
bool turns(const vxgeo::Hit& hit)
{
    return hit.kind == vxgeo::HitKind::knob || hit.kind == vxgeo::HitKind::mini;
}
} // namespace

// Scales a window position into design coordinates using the current width.
juce::Point<float> VexmorPanel::toDesign(juce::Point<float> position) const
{
    const auto p = vxgeo::toDesign(position.x, position.y, static_cast<float>(getWidth()));
    return { p.x, p.y };
}

// Looks up the sound parameter through the geometry tables. Any other kind of hit, or an index
// outside its table, gives -1, which every caller treats as no parameter.
int VexmorPanel::parameterOf(const vxgeo::Hit& hit)
{
    if (hit.kind == vxgeo::HitKind::knob && hit.index >= 0 && hit.index < vxgeo::numKnobs)
        return vxgeo::knobs[static_cast<std::size_t>(hit.index)].param;
    if (hit.kind == vxgeo::HitKind::mini && hit.index >= 0 && hit.index < vxgeo::numMinis)
        return vxgeo::miniParam[static_cast<std::size_t>(hit.index)];
    return -1;
}

// Resetting to -1 makes a second call do nothing, so mouseDown and mouseUp can both call it.
void VexmorPanel::endGesture()
{
    if (gestureParam >= 0)
        surface.endGesture(gestureParam);
    gestureParam = -1;
}

void VexmorPanel::mouseDown(const juce::MouseEvent& e)
{
    downHit = hitTest(toDesign(e.position));
    downPos = e.position;
    if (turns(downHit))
    {
        if (const int parameter = parameterOf(downHit); parameter >= 0)
        {
            // A gesture still open is closed before the new one begins, so begin and end calls
            // stay paired.
            endGesture();
            gestureParam = parameter;
            surface.beginGesture(parameter);
            // mouseDrag computes each value from this start value and the total movement since
            // downPos, not from the previous drag step.
            downValue = surface.paramValue(parameter);
        }
    }
    else
        pressHit(downHit, e.mods.isShiftDown(), e.mods.isCtrlDown() || e.mods.isAltDown());
    focusClicked(downHit);
    repaintChanges();
}

void VexmorPanel::pressHit(const vxgeo::Hit& hit, bool shift, bool alt)
{
    // Keyboard commands also reach this through keyOn and activate, so it sets downHit itself for
    // releaseHit to act on.
    downHit = hit;
    // The keycaps are keys of the panel as much as those the controller takes: pressing one answers no question.
    if (hit.kind == vxgeo::HitKind::midiKey || hit.kind == vxgeo::HitKind::outputKey ||
        hit.kind == vxgeo::HitKind::syncKey)
        surface.discardQuestion();
    // The preset keys act on press. The MIDI, OUTPUT and SYNC keycaps only raise flags here and
    // act in releaseHit, which lets a MIDI drag cancel the click.
    switch (hit.kind)
    {
    case vxgeo::HitKind::key:
        pressedKey = hit.index;
        surface.press(hit.index, shift, alt);
        break;
    case vxgeo::HitKind::prevPreset:
        prevPressed = true;
        surface.loadSlot(vxgeo::previousSlot(surface.snapshot().slot));
        break;
    case vxgeo::HitKind::nextPreset:
        nextPressed = true;
        surface.loadSlot(vxgeo::nextSlot(surface.snapshot().slot));
        break;
    case vxgeo::HitKind::screen:
        showPresetMenu();
        break;
    case vxgeo::HitKind::midiKey:
        midiPressed = true;
        // A fresh press may start one drag.
        midiDragged = false;
        break;
    case vxgeo::HitKind::outputKey:
        outputPressed = true;
        break;
    case vxgeo::HitKind::syncKey:
        syncPressed = true;
        break;
    case vxgeo::HitKind::knob:
    case vxgeo::HitKind::mini:
    case vxgeo::HitKind::none:
        break;
    }
}

void VexmorPanel::mouseDrag(const juce::MouseEvent& e)
{
    // Values change only for a drag that began on a knob or mini that has a parameter.
    if (turns(downHit) && gestureParam >= 0)
    {
        surface.setParam(gestureParam, vxgeo::dragValue(downValue, downPos.x, downPos.y, e.position.x, e.position.y,
                                                        e.mods.isShiftDown()));
        repaintChanges();
    }
    else if (downHit.kind == vxgeo::HitKind::midiKey && !midiDragged &&
             juce::roundToInt(e.position.getDistanceFrom(downPos)) > vxgeo::midiDragThreshold)
    {
        midiDragged = true; // once per press
        dragMidiFile();
    }
}

void VexmorPanel::dragMidiFile()
{
    const int choice = surface.midiPage().dragChoice;
    juce::StringArray files;
    bool written = true;
    const auto add = [&](int c)
    {
        const auto path = surface.writeMidiForDrag(c);
        // written stays true only while every write returns a non-empty path, so one failure
        // cancels the whole drag.
        written = written && !path.empty();
        files.add(juce::String(path));
    };
    if (choice == vx::exportchoice::allSeparateClips)
        for (int c = firstSeparateClip; c <= lastSeparateClip; ++c)
            add(c);
    else
        add(choice);

    // A clip that could not be written would reach the DAW empty or cut: nothing is dragged.
    if (!written)
        surface.show("MIDI DRAG FAILED");
    else if (startFileDrag)
        startFileDrag(files);
}

void VexmorPanel::mouseUp(const juce::MouseEvent&)
{
    endGesture();
    releaseHit();
    repaintChanges();
}

void VexmorPanel::releaseHit()
{
    const auto kind = downHit.kind;
    // A MIDI press counts as a click only if it did not start a drag.
    const bool clicked = kind == vxgeo::HitKind::midiKey && !midiDragged;
    // While the MIDI panel is open, a MIDI click on the outputs page goes back to openMidiPanel. A
    // MIDI click on the other page, or OUTPUT on the outputs page, closes the panel. OUTPUT on the
    // other page switches to outputs.
    if (midiPanel != nullptr && midiPanel->isVisible())
    {
        const bool outputs = midiPanel->page;
        if (clicked && outputs)
            openMidiPanel();
        else if (clicked || (kind == vxgeo::HitKind::outputKey && outputs))
            closeMidiPanel();
        else if (kind == vxgeo::HitKind::outputKey)
            openOutputsPage();
    }
    else if (clicked)
        openMidiPanel();
    else if (kind == vxgeo::HitKind::outputKey)
        openOutputsPage();
    else if (kind == vxgeo::HitKind::syncKey)
        surface.toggleSync();

    // Every press flag is cleared whatever was pressed, so the next press starts with nothing
    // held.
    midiPressed = false;
    downHit = {};
    prevPressed = nextPressed = false;
    pressedKey = -1;
    outputPressed = syncPressed = false;
}

void VexmorPanel::mouseDoubleClick(const juce::MouseEvent& e)
{
    const int parameter = parameterOf(hitTest(toDesign(e.position)));
    if (parameter < 0)
        return;
    // The double-click's own mouse-down may have opened a gesture on this parameter already: the reset joins it.
    const bool own = parameter != gestureParam;
    // When own is false, the gesture opened by the mouse-down is closed later by mouseUp's
    // endGesture.
    if (own)
        surface.beginGesture(parameter);
    surface.setParam(parameter, surface.paramInfo(parameter).defaultValue);
    if (own)
        surface.endGesture(parameter);
    repaintChanges();
}

void VexmorPanel::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int parameter = parameterOf(hitTest(toDesign(e.position)));
    if (parameter < 0)
        return;
    const auto info = surface.paramInfo(parameter);
    // The step depends on the parameter's interval and range, and on Shift.
    const float step = vxgeo::wheelStepOf(info.interval, info.start, info.end, e.mods.isShiftDown());
    const int direction = vxgeo::wheelDirection(wheel.deltaY, wheel.deltaX);
    surface.beginGesture(parameter);
    // The result is clamped to the normalised range. For example, 0.98 plus an upward step of 0.05
    // gives 1.0.
    surface.setParam(parameter,
                     juce::jlimit(0.0f, 1.0f, surface.paramValue(parameter) + static_cast<float>(direction) * step));
    surface.endGesture(parameter);
    repaintChanges();
}

bool VexmorPanel::keyStateChanged(bool)
{
    // Returning false leaves the key-state change unconsumed.
    return false;
}

juce::String VexmorPanel::getTooltip()
{
    return tooltipAt(getMouseXYRelative().toFloat());
}

juce::String VexmorPanel::tooltipAt(juce::Point<float> position) const
{
    return tooltipOf(hitTest(toDesign(position)));
}

juce::String VexmorPanel::tooltipOf(const vxgeo::Hit& hit) const
{
    const int parameter = parameterOf(hit);
    const bool found = parameter >= 0;
    // A hit without a parameter passes an empty name and text, with found set to false.
    return juce::String(vxgeo::tooltip(hit, found ? surface.paramInfo(parameter).name : std::string(),
                                       found ? surface.paramText(parameter) : std::string(), found));
}

void VexmorPanel::noticeKnobMoves()
{
    // Values are normalised to 0..1, so -1 marks a knob as never seen. On the first pass each knob
    // records its value without a readout, because seen is still negative.
    if (knobSeen.empty())
        knobSeen.assign(vxgeo::numKnobs, -1.0f);
    for (int i = 0; i < vxgeo::numKnobs; ++i)
    {
        const auto& knob = vxgeo::knobs[static_cast<std::size_t>(i)];
        const float v = surface.paramValue(knob.param);
        float& seen = knobSeen[static_cast<std::size_t>(i)];
        // For example, seen 0.5 and value 0.50005 differ by 0.00005, which is not a move.
        if (std::abs(v - seen) <= knobMoveThreshold)
            continue;
        const bool tempo = knob.param == vx::sp::tempo;
        if (seen >= 0.0f && !tempo)
            showKnobReadout(i);
        if (tempo)
            readoutUntil = 0; // the LED shows the tempo anyway
        seen = v;
    }
}

int VexmorPanel::knobOnLed() const
{
    // Setting readoutUntil to 0 ends the readout at once.
    return juce::Time::getMillisecondCounter() < readoutUntil ? readoutKnob : -1;
}
