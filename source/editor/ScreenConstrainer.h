#pragma once

#include "WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the plug-in's window at the panel's aspect ratio between 40 % and 150 % and, once it is on a display,
// inside that display's usable area: a corner dragged towards the display's edge stops there, so that the window's
// own resize corner stays within reach. Whatever the window holds around the panel (a title bar, a frame) has to
// fit as well.
class ScreenConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    // editor: the component whose bounds this constrains.
    explicit ScreenConstrainer(const juce::Component& editor);

    void checkBounds(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                     const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft, bool stretchingBottom,
                     bool stretchingRight) override;

    // The largest editor its display leaves room for wherever the window stands; maxWindow off screen.
    vxgeo::Size largestOnDisplay() const;
    // How far the window around the editor has to move to lie inside its display's usable area, as far as it
    // fits there; nothing when it does, or when it is not on a display.
    juce::Point<int> moveOntoDisplay() const;

private:
    // The room from where the editor stands to the display's edges it grows towards: its far edges, or with
    // towardsTop and towardsLeft, the near ones, the opposite edges staying put.
    vxgeo::Size room(bool towardsTop, bool towardsLeft) const;
    // The display's usable area, and the window around the editor with its frame, in screen pixels; false off
    // screen.
    bool where(juce::Rectangle<int>& area, juce::Rectangle<int>& window) const;

    const juce::Component& editor;
};
