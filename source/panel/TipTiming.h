#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vxgeo
{
// When a tooltip appears, moves on and goes, decided from the mouse's own events: nothing looks for the mouse while
// it rests. A tip appears once the mouse has rested for the delay over something that has one; while a tip shows,
// or went only a moment ago, moving onto another tip shows that one at once; a click or the wheel puts the tip
// away until the mouse moves again, and so does leaving the window. Times are a millisecond counter that may wrap.
class TipTiming
{
public:
    // How often a shown tip follows a mouse that moves on.
    static constexpr std::uint32_t followMs = 100;
    // A tip hidden this recently is followed by the next one without the delay.
    static constexpr std::uint32_t recentMs = 500;

    explicit TipTiming(std::uint32_t delayMs) noexcept : delay(delayMs) {}

    // What to do at a check: the tip to show (replacing any shown), whether to hide the shown one, and the
    // milliseconds until the next check (0: none until the mouse moves again).
    struct Check
    {
        std::optional<std::string> show;
        bool hide = false;
        std::uint32_t againMs = 0;
    };

    // The mouse moved over the window or came into it: the milliseconds until the next check, if none is due.
    std::uint32_t moved(std::uint32_t now) noexcept;
    // A click or the wheel, or the mouse left the window: whether a shown tip goes.
    bool dismiss() noexcept;
    // A check at time now; tipNow() gives the tip of what is under the mouse now (empty: none) and is asked only
    // when the answer matters.
    template <typename TipNow> Check check(std::uint32_t now, TipNow&& tipNow);

    bool showing() const noexcept { return !shown.empty(); }

private:
    // Whether a move at that time follows a shown tip: one shows, or went less than recentMs before (or after) it.
    bool following(std::uint32_t at) const noexcept
    {
        return showing() ||
               (hiddenAt && static_cast<std::int32_t>(at - *hiddenAt) < static_cast<std::int32_t>(recentMs));
    }
    void hide(std::uint32_t now) noexcept
    {
        shown.clear();
        hiddenAt = now;
    }

    std::uint32_t delay;
    std::uint32_t lastMove = 0;
    bool movedSinceCheck = false;
    bool dismissed = true; // until the mouse first comes in
    std::string shown;
    std::optional<std::uint32_t> hiddenAt;
};

template <typename TipNow> TipTiming::Check TipTiming::check(std::uint32_t now, TipNow&& tipNow)
{
    Check result;
    if (dismissed)
        return result;
    const bool moving = std::exchange(movedSinceCheck, false);
    if (following(lastMove))
    {
        const std::string tip = tipNow();
        if (tip.empty() && showing())
        {
            hide(now);
            result.hide = true;
        }
        else if (!tip.empty() && tip != shown)
            result.show = shown = tip;
        // Once a check has come after the last move, the tip is where the mouse rests.
        result.againMs = moving ? followMs : 0;
        return result;
    }
    const std::uint32_t still = now - lastMove;
    if (still < delay)
    {
        result.againMs = delay - still;
        return result;
    }
    if (std::string tip = tipNow(); !tip.empty())
        result.show = shown = std::move(tip);
    return result;
}
} // namespace vxgeo
