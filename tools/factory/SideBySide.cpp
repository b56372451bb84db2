/*
 * The calling thread and one helper per further hardware thread each claim the next index from a
 * shared atomic counter, and every helper is joined before returning.
 */
#include "SideBySide.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace factory
{
void sideBySide(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next { 0 };
    const auto worker = [&]
    {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    // hardware_concurrency may report 0, and then no helper starts.
    for (unsigned k = 1; k < std::max(1u, std::thread::hardware_concurrency()); ++k)
        helpers.emplace_back(worker);
    worker();
    for (auto& h : helpers)
        h.join();
}
} // namespace factory
