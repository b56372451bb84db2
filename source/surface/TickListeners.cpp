/*
 * Keeps unowned listener pointers and calls each one's afterTick, newest first.
 */
#include "TickListeners.h"

#include <algorithm>

namespace vx
{
void TickListeners::add(TickListener& listener)
{
    listeners.push_back(&listener);
}

void TickListeners::remove(TickListener& listener)
{
    std::erase(listeners, &listener);
}

void TickListeners::afterTick()
{
    for (std::size_t i = listeners.size(); i-- > 0;)
        if (i < listeners.size())
            listeners[i]->afterTick();
}
} // namespace vx
