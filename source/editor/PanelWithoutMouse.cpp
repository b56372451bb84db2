// The panel without a mouse: its controls as objects for screen readers and the keyboard's focus, what the keys do
// on them, and what the readers are told as the machine changes.
#include "ControlValues.h"
#include "PanelKeys.h"
#include "VexmorPanel.h"

namespace
{
const std::vector<vxgeo::Control>& controls()
{
    // Callers must pass an index inside this list; controlAt does not check it.
    return vxgeo::panelControls().controls;
}

const vxgeo::Control& controlAt(int control)
{
    return controls()[static_cast<std::size_t>(control)];
}
} // namespace

void VexmorPanel::buildControlComponents()
{
    const auto& panel = vxgeo::panelControls();
    for (const auto& group : panel.groups)
        groupComponents.push_back(std::make_unique<ControlGroupComponent>(group.name));
    ControlHost& host = *this;
    // Tab and a screen reader take the panel's children, and a group's children, in this order.
    int order = 0;
    // A group joins the panel when its first control comes, taking that control's order number.
    // For example, with control 0 ungrouped and controls 1 and 2 in group 0, the orders are 1, 2,
    // 2 for the group, and 3.
    std::vector<bool> placed(panel.groups.size(), false);
    for (int i = 0; i < static_cast<int>(panel.controls.size()); ++i)
    {
        const auto& c = controlAt(i);
        auto& component = *controlComponents.emplace_back(std::make_unique<ControlComponent>(host, i));
        component.setExplicitFocusOrder(++order);
        if (c.group < 0)
        {
            addAndMakeVisible(component);
            continue;
        }
        auto& group = *groupComponents[static_cast<std::size_t>(c.group)];
        if (!placed[static_cast<std::size_t>(c.group)])
        {
            group.setExplicitFocusOrder(order);
            addAndMakeVisible(group);
            placed[static_cast<std::size_t>(c.group)] = true;
        }
        // A grouped control is a child of its group, so resized places it relative to the group.
        group.addAndMakeVisible(component);
    }
    setTitle("FRONT PANEL");
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
}

void VexmorPanel::resized()
{
    for (std::size_t g = 0; g < groupComponents.size(); ++g)
        groupComponents[g]->setBounds(windowArea(vxgeo::panelControls().groups[g].area));
    for (auto& component : controlComponents)
    {
        const auto& c = controlAt(component->control());
        auto area = windowArea(c.area);
        // Bounds are relative to the parent, so the group's position is subtracted.
        if (c.group >= 0)
            area -= groupComponents[static_cast<std::size_t>(c.group)]->getPosition();
        component->setBounds(area);
    }
}

ControlComponent& VexmorPanel::controlComponent(int control) const
{
    return *controlComponents[static_cast<std::size_t>(control)];
}

void VexmorPanel::showControlsForPage()
{
    // While the MIDI panel is visible, every group is hidden, and only the MIDI and OUTPUT key
    // controls among the controls stay visible.
    const bool covered = midiPanel != nullptr && midiPanel->isVisible();
    for (auto& group : groupComponents)
        group->setVisible(!covered);
    for (auto& component : controlComponents)
    {
        const auto kind = controlAt(component->control()).kind;
        const bool beside = kind == vxgeo::ControlKind::midiKey || kind == vxgeo::ControlKind::outputKey;
        component->setVisible(!covered || beside);
    }
}

void VexmorPanel::focusClicked(const vxgeo::Hit& hit)
{
    // A click always hides the ring. Focus moves only to a control that takes focus, and only
    // while the panel is showing.
    focusRingShown = false;
    const int control = vxgeo::controlOf(hit);
    if (control < 0 || !controlAt(control).takesFocus() || !isShowing())
        return;
    controlComponent(control).grabKeyboardFocus();
}

void VexmorPanel::focusMoved(int control, bool byKeyboard)
{
    // With focus gone, keysReleased could no longer release a press held by a key, so it is
    // released here.
    if (control < 0 && keyHoldingPress != 0)
    {
        // The key that held a press down goes up somewhere else.
        keyHoldingPress = 0;
        releaseHit();
    }
    keyboardFocus = control;
    // Once shown by the keyboard, the ring stays until a click hides it.
    focusRingShown = focusRingShown || byKeyboard;
    repaintChanges();
}

int VexmorPanel::knobParameterOf(int control)
{
    const auto& c = controlAt(control);
    // Only slider controls have a knob parameter; all others give -1.
    return c.role == vxgeo::Role::slider ? parameterOf(vxgeo::hitOf(c)) : -1;
}

std::string VexmorPanel::knobText(int control) const
{
    const int param = knobParameterOf(control);
    return param >= 0 ? surface.paramText(param) : std::string();
}

juce::String VexmorPanel::valueOf(int control) const
{
    return vx::view::controlValue(snapshot(), controlAt(control), knobText(control));
}

juce::String VexmorPanel::helpOf(int control) const
{
    return tooltipOf(vxgeo::hitOf(controlAt(control)));
}

bool VexmorPanel::keyPressed(const juce::KeyPress& key)
{
    const auto& mods = key.getModifiers();
    // A control's Tab comes up here too: the window moves the focus on from it.
    if (key.getKeyCode() == juce::KeyPress::tabKey && hasKeyboardFocus(false) && !mods.isCtrlDown() &&
        !mods.isAltDown())
    {
        // When the panel itself has focus, Tab jumps to the first reachable component, or to the
        // last with Shift. Every other key is handled as the panel, as control -1.
        const auto reachable = createKeyboardFocusTraverser()->getAllComponents(this);
        if (reachable.empty())
            return false;
        focusRingShown = true;
        (mods.isShiftDown() ? reachable.back() : reachable.front())->grabKeyboardFocus();
        repaintChanges();
        return true;
    }
    return keyOn(-1, key);
}

bool VexmorPanel::keyOn(int control, const juce::KeyPress& key)
{
    using Kind = vxgeo::KeyCommand::Kind;
    // The panel itself, like a text, plays nothing but the number row.
    const auto role = control < 0 ? vxgeo::Role::text : controlAt(control).role;
    const auto command = vxgeo::commandFor(role, keystrokeOf(key));
    // The open MIDI page covers the step keys.
    const bool covered = midiPanel != nullptr && midiPanel->isVisible();
    // With no command, or a step key while the MIDI page is open, the key is left unconsumed.
    if (command.kind == Kind::none || (command.kind == Kind::stepKey && covered))
        return false;
    focusRingShown = true;
    if (command.kind == Kind::press || command.kind == Kind::stepKey)
    {
        // The key repeats while it is held: the press happened once.
        if (keyHoldingPress != 0)
            return true;
        // The key code is kept so that keysReleased releases the press once that key is up.
        keyHoldingPress = key.getKeyCode();
        pressHit(command.kind == Kind::press ? vxgeo::hitOf(controlAt(control))
                                             : vxgeo::Hit { vxgeo::HitKind::key, command.key },
                 command.shift, command.alt);
    }
    else if (const int param = knobParameterOf(control); param >= 0)
    {
        const float step = vxgeo::displayStep(vx::soundParamTable[static_cast<std::size_t>(param)]);
        const float now = surface.paramValue(param);
        // turn moves by amount display steps. toStart and toEnd go to the ends, and any other
        // command goes to the default. setKnobValue clamps the result.
        const float value = command.kind == Kind::turn      ? now + static_cast<float>(command.amount) * step
                            : command.kind == Kind::toStart ? 0.0f
                            : command.kind == Kind::toEnd   ? 1.0f
                                                            : surface.paramInfo(param).defaultValue;
        setKnobValue(param, value);
    }
    repaintChanges();
    tellReaders(snapshot());
    return true;
}

void VexmorPanel::keysReleased()
{
    // The press is released only once its key is no longer down.
    if (keyHoldingPress == 0 || juce::KeyPress::isKeyCurrentlyDown(keyHoldingPress))
        return;
    keyHoldingPress = 0;
    releaseHit();
    repaintChanges();
    tellReaders(snapshot());
}

void VexmorPanel::activate(int control)
{
    // A press followed at once by a release, like a click.
    pressHit(vxgeo::hitOf(controlAt(control)), false, false);
    releaseHit();
    repaintChanges();
    tellReaders(snapshot());
}

void VexmorPanel::setKnobValue(int param, float value)
{
    surface.beginGesture(param);
    // Each value is set inside its own gesture and clamped to the normalised range.
    surface.setParam(param, juce::jlimit(0.0f, 1.0f, value));
    surface.endGesture(param);
    repaintChanges();
}

void VexmorPanel::setKnob(int control, double value)
{
    if (const int param = knobParameterOf(control); param >= 0)
        setKnobValue(param, vxgeo::displayRange(vx::soundParamTable[static_cast<std::size_t>(param)])
                                .normalised(static_cast<float>(value)));
}

ControlHost::KnobRange VexmorPanel::knobRange(int control) const
{
    const int param = knobParameterOf(control);
    // A control without a knob reports value 0 over 0..1 with step 1.
    if (param < 0)
        return { 0.0, 0.0, 1.0, 1.0 };
    const auto r = vxgeo::displayRange(vx::soundParamTable[static_cast<std::size_t>(param)]);
    return { r.value(surface.paramValue(param)), r.min, r.max, r.step };
}

void VexmorPanel::tellReaders(const vx::view::PanelSnapshot& now)
{
    // Nothing is announced until a first snapshot has been told; after that each change is
    // compared with the last one told.
    if (told)
        if (const auto said = vx::view::announcement(*told, now); !said.empty() && announce)
            announce(said);
    told = now;
    // A screen reader says again the value that changes on the control it is on (it follows the keyboard's focus);
    // the others it reads when it comes to them.
    if (keyboardFocus < 0)
    {
        toldFocus = -1;
        return;
    }
    const juce::String value(vx::view::controlValue(now, controlAt(keyboardFocus), knobText(keyboardFocus)));
    // valueChanged is sent only when focus stayed on the same control and its text changed; a
    // newly focused control only records its value.
    if (keyboardFocus == toldFocus && value != toldValue)
        if (auto* handler = controlComponent(keyboardFocus).getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
    toldFocus = keyboardFocus;
    toldValue = value;
}
