#pragma once

#include "PanelKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The panel's controls as objects that a screen reader finds and the keyboard's focus reaches: one invisible
// component on each control's place (the panel itself still takes every click), nested in a component for each of
// the panel's groups. The panel says what each is worth and does what each is asked.

// What a control component asks of the panel it stands on.
class ControlHost
{
public:
    virtual ~ControlHost() = default;

    // Its value as a screen reader reads it, and its help (the tooltip's text).
    virtual juce::String valueOf(int control) const = 0;
    virtual juce::String helpOf(int control) const = 0;
    // A keystroke while it has the keyboard's focus: false when the panel does not use the key, which then goes on
    // to the host.
    virtual bool keyOn(int control, const juce::KeyPress& key) = 0;
    // The keys the keyboard holds went up.
    virtual void keysReleased() = 0;
    // The focus came or went, by the keyboard (Tab) or otherwise.
    virtual void focusMoved(int control, bool byKeyboard) = 0;
    // An assistive client presses it (a button) or sets it (a knob, in the units of its display steps:
    // vxgeo::displayRange).
    virtual void activate(int control) = 0;
    virtual void setKnob(int control, double value) = 0;
    // A knob's value in those units, their range and the keyboard's step in them.
    struct KnobRange
    {
        double value, min, max, step;
    };
    virtual KnobRange knobRange(int control) const = 0;
};

// One control of the panel (vxgeo::panelControls()), in the panel's own reading order.
class ControlComponent : public juce::Component
{
public:
    ControlComponent(ControlHost& host, int control);

    int control() const noexcept { return index; }

    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    ControlHost& host;
    const int index;
};

// The keystroke as the panel's keyboard rules tell keys apart.
vxgeo::Keystroke keystrokeOf(const juce::KeyPress& key);

// A group of controls the panel prints together, a container that a screen reader names.
class ControlGroupComponent : public juce::Component
{
public:
    explicit ControlGroupComponent(const juce::String& name);
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
