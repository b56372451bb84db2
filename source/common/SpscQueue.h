#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace vx
{
// Lock-free single-producer, single-consumer ring of Size slots. One slot always stays free, so at most Size - 1
// items wait; an item that finds the ring full is dropped.
template <typename T, int Size> class SpscQueue
{
public:
    static constexpr int size = Size;

    // Producer side.
    bool push(const T& item) noexcept
    {
        const int write = writeIndex.load(std::memory_order_relaxed);
        if (next(write) == readIndex.load(std::memory_order_acquire))
            return false;
        slots[static_cast<std::size_t>(write)] = item;
        writeIndex.store(next(write), std::memory_order_release);
        return true;
    }

    // Consumer side: hands every waiting item to f in push order, then frees their slots at once.
    template <typename F> void drain(F&& f) noexcept(noexcept(f(std::declval<T&>())))
    {
        const int start = readIndex.load(std::memory_order_relaxed);
        const int end = writeIndex.load(std::memory_order_acquire);
        for (int i = start; i != end; i = next(i))
            f(slots[static_cast<std::size_t>(i)]);
        readIndex.store(end, std::memory_order_release);
    }

private:
    static int next(int i) noexcept { return (i + 1) % Size; }

    std::array<T, static_cast<std::size_t>(Size)> slots {};
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
};
} // namespace vx
