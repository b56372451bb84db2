#pragma once

#include "PanelSurface.h"

#include <vector>

namespace vx
{
// Who follows the timer's tick: an open panel. A timer of the panel's own, started when the window opens, would fall
// due at other moments than the instrument's and wake the message thread twice as often; ticked together, the panel
// also shows what the tick did at once. Message thread.
class TickListeners
{
public:
    void add(TickListener& listener);
    void remove(TickListener& listener);
    // Every listener's afterTick, from the last added, so that one going away during its tick skips nobody.
    void afterTick();

private:
    std::vector<TickListener*> listeners;
};
} // namespace vx
