/*
 * Gives each control of the panel an invisible component whose accessibility handler asks a
 * ControlHost for everything it reports: role, value, actions and help. The control's entry in
 * vxgeo::panelControls() decides the role. A slider gets a settable numeric value, the preset
 * arrows get no value, and every other control gets a read-only text value. The component passes
 * keystrokes, key releases and focus changes on to the same host. keystrokeOf turns JUCE key codes
 * into the panel's key names, and a group component nests controls under a named focus container.
 */
#include "PanelAccess.h"

namespace
{
// What a screen reader reads as a control's value beside its name.
class ShownValue : public juce::AccessibilityTextValueInterface
{
public:
    // The host is held by reference, so it must outlive the handler that owns this interface.
    ShownValue(const ControlHost& h, int c) : host(h), control(c) {}
    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return host.valueOf(control); }
    // Read-only, so a text sent by an assistive client is dropped.
    void setValueAsString(const juce::String&) override {}

private:
    const ControlHost& host;
    const int control;
};

// A knob: its parameter's value, range and keyboard step, set by an assistive client as by the keyboard.
class KnobValue : public juce::AccessibilityValueInterface
{
public:
    KnobValue(ControlHost& h, int c) : host(h), control(c) {}
    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return host.knobRange(control).value; }
    juce::String getCurrentValueAsString() const override { return host.valueOf(control); }
    void setValue(double value) override { host.setKnob(control, value); }
    // "+3 st", "75%", "138 BPM": the number the text starts with, in the display's units.
    void setValueAsString(const juce::String& text) override { host.setKnob(control, text.getDoubleValue()); }
    AccessibleValueRange getRange() const override
    {
        const auto r = host.knobRange(control);
        // The knob's display range becomes the accessible range, with the keyboard's step as its
        // interval.
        return { { r.min, r.max }, r.step };
    }

private:
    ControlHost& host;
    const int control;
};

class ControlHandler : public juce::AccessibilityHandler
{
public:
    // The base class takes role, actions and interfaces at construction, so static helpers derive
    // them from the table entry before any member exists.
    ControlHandler(ControlComponent& owner, ControlHost& h, const vxgeo::Control& c, int index)
        : juce::AccessibilityHandler(owner, roleOf(c.role), actionsOf(h, c, index), interfacesOf(h, c, index)), host(h),
          control(index)
    {
    }

    juce::String getHelp() const override { return host.helpOf(control); }

private:
    static juce::AccessibilityRole roleOf(vxgeo::Role role)
    {
        switch (role)
        {
        case vxgeo::Role::button:
            return juce::AccessibilityRole::button;
        case vxgeo::Role::slider:
            return juce::AccessibilityRole::slider;
        case vxgeo::Role::text:
            break;
        }
        // Role::text, and any role the switch does not name, is read as static text.
        return juce::AccessibilityRole::staticText;
    }

    static juce::AccessibilityActions actionsOf(ControlHost& host, const vxgeo::Control& c, int index)
    {
        juce::AccessibilityActions actions;
        // Only a control whose actions mask has the press bit gets a press action; the lambda
        // keeps the host by reference, which ties it to the host's lifetime.
        if ((c.actions & vxgeo::actions::press) != 0)
            actions.addAction(juce::AccessibilityActionType::press, [&host, index] { host.activate(index); });
        return actions;
    }

    static Interfaces interfacesOf(ControlHost& host, const vxgeo::Control& c, int index)
    {
        if (c.role == vxgeo::Role::slider)
            return { std::make_unique<KnobValue>(host, index) };
        // The arrows have nothing to say beside their names.
        if (c.kind == vxgeo::ControlKind::prevPreset || c.kind == vxgeo::ControlKind::nextPreset)
            return {};
        return { std::make_unique<ShownValue>(host, index) };
    }

    ControlHost& host;
    const int control;
};
} // namespace

ControlComponent::ControlComponent(ControlHost& h, int control) : host(h), index(control)
{
    // control must be a valid index into panelControls().controls, since the cast index is used
    // unchecked.
    const auto& c = vxgeo::panelControls().controls[static_cast<std::size_t>(control)];
    setName(c.name);
    setTitle(c.name);
    // The panel under it takes the mouse; the keyboard reaches what can be played.
    setInterceptsMouseClicks(false, false);
    // Only controls that can be played take the keyboard's focus; the rest are found by screen
    // readers alone.
    setWantsKeyboardFocus(c.takesFocus());
    setMouseClickGrabsKeyboardFocus(false);
}

bool ControlComponent::keyPressed(const juce::KeyPress& key)
{
    return host.keyOn(index, key);
}

bool ControlComponent::keyStateChanged(bool isKeyDown)
{
    // Any key going up tells the host; false leaves the event free for other components.
    if (!isKeyDown)
        host.keysReleased();
    return false;
}

void ControlComponent::focusGained(FocusChangeType cause)
{
    // byKeyboard is true only when Tab moved the focus, not for a click or a programmatic move.
    host.focusMoved(index, cause == focusChangedByTabKey);
}

void ControlComponent::focusLost(FocusChangeType)
{
    // -1 tells the host that no control holds the focus now.
    host.focusMoved(-1, false);
}

std::unique_ptr<juce::AccessibilityHandler> ControlComponent::createAccessibilityHandler()
{
    return std::make_unique<ControlHandler>(*this, host,
                                            vxgeo::panelControls().controls[static_cast<std::size_t>(index)], index);
}

vxgeo::Keystroke keystrokeOf(const juce::KeyPress& key)
{
    using vxgeo::KeyName;
    const auto& mods = key.getModifiers();
    // Starts as KeyName::other with digit 0, keeping Shift, Ctrl and Alt whatever key it is.
    vxgeo::Keystroke stroke { KeyName::other, 0, mods.isShiftDown(), mods.isCtrlDown(), mods.isAltDown() };
    const struct
    {
        int code;
        KeyName name;
    } named[] = {
        { juce::KeyPress::spaceKey, KeyName::space },   { juce::KeyPress::returnKey, KeyName::enter },
        { juce::KeyPress::upKey, KeyName::up },         { juce::KeyPress::downKey, KeyName::down },
        { juce::KeyPress::leftKey, KeyName::left },     { juce::KeyPress::rightKey, KeyName::right },
        { juce::KeyPress::pageUpKey, KeyName::pageUp }, { juce::KeyPress::pageDownKey, KeyName::pageDown },
        { juce::KeyPress::homeKey, KeyName::home },     { juce::KeyPress::endKey, KeyName::end },
        { juce::KeyPress::deleteKey, KeyName::del },
    };
    const int code = key.getKeyCode();
    for (const auto& n : named)
        if (code == n.code)
            stroke.key = n.name;
    // A digit key is stored with its value: '7' gives KeyName::digit and digit 7.
    if (code >= '0' && code <= '9')
    {
        stroke.key = KeyName::digit;
        stroke.digit = code - '0';
    }
    return stroke;
}

ControlGroupComponent::ControlGroupComponent(const juce::String& name)
{
    setName(name);
    setTitle(name);
    setInterceptsMouseClicks(false, false);
    // A screen reader finds its controls inside it; Tab walks through it as through the panel.
    setFocusContainerType(FocusContainerType::focusContainer);
}

std::unique_ptr<juce::AccessibilityHandler> ControlGroupComponent::createAccessibilityHandler()
{
    // A plain handler with the group role: no value, no actions, only the name set in the
    // constructor.
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::group);
}
