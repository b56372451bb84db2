#include "VexmorPanel.h"

#include "ExportChoice.h"
#include "Geometry.h"
#include "PanelGestures.h"
#include "PluginProcessor.h"
#include "Tooltips.h"

#include <cmath>

namespace
{
constexpr float knobMoveThreshold = 0.0001f; // a smaller change of a knob's value is not a move
constexpr int firstSeparateClip = vx::exportchoice::pattern1;
constexpr int lastSeparateClip = vx::exportchoice::pattern4;

bool turns(const vxgeo::Hit& hit)
{
    return hit.kind == vxgeo::HitKind::knob || hit.kind == vxgeo::HitKind::mini;
}
} // namespace

juce::Point<float> VexmorPanel::toDesign(juce::Point<float> position) const
{
    const auto p = vxgeo::toDesign(position.x, position.y, static_cast<float>(getWidth()));
    return { p.x, p.y };
}

juce::RangedAudioParameter* VexmorPanel::parameterOf(const vxgeo::Hit& hit) const
{
    if (hit.kind == vxgeo::HitKind::knob)
        return reader.knobParameter(hit.index);
    if (hit.kind == vxgeo::HitKind::mini && hit.index >= 0 && hit.index < vxgeo::numMinis)
        return processor.parameters.getParameter(
            VexmorAudioProcessor::soundParamIds()[vxgeo::miniParam[static_cast<std::size_t>(hit.index)]]);
    return nullptr;
}

void VexmorPanel::endGesture()
{
    if (gestureParam != nullptr)
        gestureParam->endChangeGesture();
    gestureParam = nullptr;
}

void VexmorPanel::turn(juce::RangedAudioParameter& parameter, float value)
{
    const float before = parameter.getValue();
    parameter.setValueNotifyingHost(value);
    if (parameter.getValue() != before)
        processor.slots().markDirty(); // a knob's value is part of the preset, as a step is
}

void VexmorPanel::mouseDown(const juce::MouseEvent& e)
{
    downHit = hitTest(toDesign(e.position));
    downPos = e.position;
    auto& slots = processor.slots();
    // The keycaps are keys of the panel as much as those the controller takes: pressing one answers no question.
    if (downHit.kind == vxgeo::HitKind::midiKey || downHit.kind == vxgeo::HitKind::outputKey ||
        downHit.kind == vxgeo::HitKind::syncKey)
        processor.control().discardQuestion();
    switch (downHit.kind)
    {
    case vxgeo::HitKind::knob:
    case vxgeo::HitKind::mini:
        if (auto* parameter = parameterOf(downHit))
        {
            endGesture();
            gestureParam = parameter;
            parameter->beginChangeGesture();
            downValue = parameter->getValue();
        }
        break;
    case vxgeo::HitKind::key:
        pressedKey = downHit.index;
        processor.control().press(downHit.index, e.mods.isShiftDown(), e.mods.isCtrlDown() || e.mods.isAltDown());
        break;
    case vxgeo::HitKind::prevPreset:
        prevPressed = true;
        slots.loadSlot(vxgeo::previousSlot(slots.slot.load()));
        break;
    case vxgeo::HitKind::nextPreset:
        nextPressed = true;
        slots.loadSlot(vxgeo::nextSlot(slots.slot.load()));
        break;
    case vxgeo::HitKind::screen:
        showPresetMenu();
        break;
    case vxgeo::HitKind::midiKey:
        midiPressed = true;
        midiDragged = false;
        break;
    case vxgeo::HitKind::outputKey:
        outputPressed = true;
        break;
    case vxgeo::HitKind::syncKey:
        syncPressed = true;
        break;
    case vxgeo::HitKind::none:
        break;
    }
    repaintChanges();
}

void VexmorPanel::mouseDrag(const juce::MouseEvent& e)
{
    if (turns(downHit) && gestureParam != nullptr)
    {
        turn(*gestureParam,
             vxgeo::dragValue(downValue, downPos.x, downPos.y, e.position.x, e.position.y, e.mods.isShiftDown()));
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
    const int choice = processor.midiSettings().drag2.load();
    juce::StringArray files;
    bool written = true;
    const auto add = [&](int c)
    {
        const auto file = processor.writeMidiForDrag(c);
        written = written && file != juce::File();
        files.add(file.getFullPathName());
    };
    if (choice == vx::exportchoice::allSeparateClips)
        for (int c = firstSeparateClip; c <= lastSeparateClip; ++c)
            add(c);
    else
        add(choice);

    // A clip that could not be written would reach the DAW empty or cut: nothing is dragged.
    if (!written)
        processor.control().show("MIDI DRAG FAILED");
    else if (startFileDrag)
        startFileDrag(files);
}

void VexmorPanel::mouseUp(const juce::MouseEvent&)
{
    endGesture();
    const auto kind = downHit.kind;
    const bool clicked = kind == vxgeo::HitKind::midiKey && !midiDragged;
    if (midiPanel != nullptr && midiPanel->isVisible())
    {
        const bool outputs = midiPanel->page;
        if (clicked && outputs)
            openMidiPanel();
        else if (clicked || (kind == vxgeo::HitKind::outputKey && outputs))
            closeMidiPanel();
        else if (kind == vxgeo::HitKind::outputKey)
        {
            openMidiPanel();
            midiPanel->page = true;
        }
    }
    else if (clicked)
        openMidiPanel();
    else if (kind == vxgeo::HitKind::outputKey)
    {
        openMidiPanel();
        midiPanel->page = true;
    }
    else if (kind == vxgeo::HitKind::syncKey)
        processor.toggleSync();

    midiPressed = false;
    downHit = {};
    prevPressed = nextPressed = false;
    pressedKey = -1;
    outputPressed = syncPressed = false;
    repaintChanges();
}

void VexmorPanel::mouseDoubleClick(const juce::MouseEvent& e)
{
    auto* parameter = parameterOf(hitTest(toDesign(e.position)));
    if (parameter == nullptr)
        return;
    // The double-click's own mouse-down may have opened a gesture on this parameter already: the reset joins it.
    const bool own = parameter != gestureParam;
    if (own)
        parameter->beginChangeGesture();
    turn(*parameter, parameter->getDefaultValue());
    if (own)
        parameter->endChangeGesture();
    repaintChanges();
}

void VexmorPanel::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto* parameter = parameterOf(hitTest(toDesign(e.position)));
    if (parameter == nullptr)
        return;
    const auto& range = parameter->getNormalisableRange();
    const float step = vxgeo::wheelStepOf(range.interval, range.start, range.end, e.mods.isShiftDown());
    const int direction = vxgeo::wheelDirection(wheel.deltaY, wheel.deltaX);
    parameter->beginChangeGesture();
    turn(*parameter, juce::jlimit(0.0f, 1.0f, parameter->getValue() + static_cast<float>(direction) * step));
    parameter->endChangeGesture();
    repaintChanges();
}

bool VexmorPanel::keyStateChanged(bool)
{
    return false;
}

juce::String VexmorPanel::getTooltip()
{
    return tooltipAt(getMouseXYRelative().toFloat());
}

juce::String VexmorPanel::tooltipAt(juce::Point<float> position) const
{
    const auto hit = hitTest(toDesign(position));
    const auto* parameter = parameterOf(hit);
    const bool found = parameter != nullptr;
    return juce::String(vxgeo::tooltip(hit, found ? parameter->getName(64).toStdString() : std::string(),
                                       found ? parameter->getCurrentValueAsText().toStdString() : std::string(),
                                       found));
}

void VexmorPanel::noticeKnobMoves()
{
    if (knobSeen.empty())
        knobSeen.assign(vxgeo::numKnobs, -1.0f);
    for (int i = 0; i < vxgeo::numKnobs; ++i)
    {
        const auto& knob = vxgeo::knobs[static_cast<std::size_t>(i)];
        const auto* parameter = reader.knobParameter(i);
        if (parameter == nullptr)
            continue;
        const float v = parameter->getValue();
        float& seen = knobSeen[static_cast<std::size_t>(i)];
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
    return juce::Time::getMillisecondCounter() < readoutUntil ? readoutKnob : -1;
}
