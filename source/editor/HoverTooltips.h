#pragma once

#include "TipTiming.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Tooltips for a component and everything in it, driven by the mouse's events over it: a timer runs only from a
// move until the tip under the mouse is settled, so a mouse resting over the window wakes nothing. (The framework's
// tooltip window looks for the mouse eight times a second, and its global mouse listener ten times, each a round
// trip to the display server, for as long as it lives.) The tip is drawn by the look and feel, as the framework's.
class HoverTooltips : public juce::MouseListener, private juce::Timer
{
public:
    HoverTooltips(juce::Component& ownerToWatch, int delayMs)
        : owner(ownerToWatch), timing(static_cast<std::uint32_t>(delayMs))
    {
        owner.addMouseListener(this, true);
    }
    ~HoverTooltips() override
    {
        owner.removeMouseListener(this);
        if (bubble.getParentComponent() != nullptr)
            bubble.getParentComponent()->removeChildComponent(&bubble);
    }

    // The tip on screen, empty when none.
    juce::String shownTip() const { return bubble.isVisible() ? bubble.text : juce::String(); }
    // Whether it still looks at what is under the mouse.
    bool checking() const { return isTimerRunning(); }

    void mouseEnter(const juce::MouseEvent& e) override { moved(e); }
    void mouseMove(const juce::MouseEvent& e) override { moved(e); }
    // Moving from one child to another leaves one and enters the next inside the owner; only a mouse outside it
    // ends the tooltips.
    void mouseExit(const juce::MouseEvent& e) override
    {
        if (!owner.getLocalBounds().contains(e.getEventRelativeTo(&owner).getPosition()))
            dismiss();
    }
    void mouseDown(const juce::MouseEvent&) override { dismiss(); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { dismiss(); }

private:
    struct Bubble final : juce::Component
    {
        Bubble()
        {
            setAlwaysOnTop(true);
            setOpaque(true);
            setInterceptsMouseClicks(false, false);
            setAccessible(false);
        }
        void paint(juce::Graphics& g) override { getLookAndFeel().drawTooltip(g, text, getWidth(), getHeight()); }
        juce::String text;
    };

    static std::uint32_t now() { return juce::Time::getMillisecondCounter(); }

    void moved(const juce::MouseEvent& e)
    {
        under = e.eventComponent;
        mouse = e.getEventRelativeTo(&owner).getPosition();
        const auto firstCheckMs = timing.moved(now());
        if (!isTimerRunning())
            startTimer(static_cast<int>(firstCheckMs));
    }

    void dismiss()
    {
        stopTimer();
        timing.dismiss();
        bubble.setVisible(false);
    }

    void timerCallback() override
    {
        const auto check = timing.check(now(), [this] { return tipUnderMouse(); });
        if (check.hide)
            bubble.setVisible(false);
        if (check.show)
            show(juce::String(*check.show));
        if (check.againMs > 0)
            startTimer(static_cast<int>(check.againMs));
        else
            stopTimer();
    }

    std::string tipUnderMouse() const
    {
        auto* component = under.getComponent();
        auto* client = dynamic_cast<juce::TooltipClient*>(component);
        if (client == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
            return {};
        return client->getTooltip().toStdString();
    }

    void show(const juce::String& text)
    {
        if (bubble.getParentComponent() == nullptr)
            owner.addChildComponent(bubble);
        bubble.text = text;
        bubble.setBounds(bubble.getLookAndFeel().getTooltipBounds(text, mouse, owner.getLocalBounds()));
        bubble.setVisible(true);
        bubble.toFront(false);
        bubble.repaint();
    }

    juce::Component& owner;
    vxgeo::TipTiming timing;
    juce::Component::SafePointer<juce::Component> under;
    juce::Point<int> mouse;
    Bubble bubble;

    JUCE_DECLARE_NON_COPYABLE(HoverTooltips)
};
