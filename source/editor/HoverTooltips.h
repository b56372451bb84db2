#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Tooltips for a component and everything in it, with the tooltip window alive only while the mouse is over the
// component: the window looks for the mouse eight times a second for as long as it lives, which would wake an
// idle panel for nothing.
class HoverTooltips : public juce::MouseListener
{
public:
    HoverTooltips(juce::Component& ownerToWatch, int delayMs) : owner(ownerToWatch), tipDelayMs(delayMs)
    {
        owner.addMouseListener(this, true);
    }
    ~HoverTooltips() override { owner.removeMouseListener(this); }

    bool showing() const { return window.has_value(); }

    void mouseEnter(const juce::MouseEvent&) override
    {
        if (!window)
            window.emplace(&owner, tipDelayMs);
    }
    // Moving from one child to another leaves one and enters the next inside the owner; only a mouse outside it
    // ends the tooltips.
    void mouseExit(const juce::MouseEvent& e) override
    {
        if (!owner.getLocalBounds().contains(e.getEventRelativeTo(&owner).getPosition()))
            window.reset();
    }

private:
    juce::Component& owner;
    const int tipDelayMs;
    std::optional<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE(HoverTooltips)
};
