/*
 * Writes a tap into the ring unless the next write position reaches the read index, which keeps
 * one of the 64 slots empty.
 */
#include "TapQueue.h"

namespace vx
{
bool TapQueue::push(const Tap& tap) noexcept
{
    const int write = writeIndex.load(std::memory_order_relaxed);
    if (next(write) == readIndex.load(std::memory_order_acquire))
        return false;
    slots[static_cast<std::size_t>(write)] = tap;
    // The release store publishes the slot only after it is written.
    writeIndex.store(next(write), std::memory_order_release);
    return true;
}
} // namespace vx
