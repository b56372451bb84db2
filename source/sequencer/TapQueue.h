#pragma once

#include <array>
#include <atomic>

namespace vx
{
// A key played on the panel, on its way to the audio thread.
struct Tap
{
    int instrument = 0;
    bool strong = false;
};

// Lock-free single-producer, single-consumer ring: the message thread pushes, the audio thread pops. One slot
// always stays free, so at most 63 taps wait; a tap that finds the ring full is dropped.
class TapQueue
{
public:
    static constexpr int size = 64;

    bool push(const Tap& tap) noexcept;

    // Hands every waiting tap to f in push order, then frees their slots at once.
    template <typename F> void drain(F&& f) noexcept
    {
        const int start = readIndex.load(std::memory_order_relaxed);
        const int end = writeIndex.load(std::memory_order_acquire);
        for (int i = start; i != end; i = next(i))
            f(slots[static_cast<std::size_t>(i)]);
        readIndex.store(end, std::memory_order_release);
    }

private:
    static int next(int i) noexcept { return (i + 1) % size; }

    std::array<Tap, size> slots {};
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
};
} // namespace vx
