#include "TipTiming.h"

namespace vxgeo
{
std::uint32_t TipTiming::moved(std::uint32_t now) noexcept
{
    lastMove = now;
    movedSinceCheck = true;
    dismissed = false;
    return following(now) ? followMs : delay;
}

bool TipTiming::dismiss() noexcept
{
    dismissed = true;
    const bool wasShowing = showing();
    // Put away, not recently hidden: the next tip waits for the whole delay.
    shown.clear();
    hiddenAt.reset();
    return wasShowing;
}
} // namespace vxgeo
