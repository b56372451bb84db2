// What waking up alone costs on this machine: a process that does nothing but wake as the standalone app does when
// it is stopped, and prints its own CPU time. An audio thread is woken by a timer once per audio block, as by a
// sound card; the main thread sleeps in poll until the next tick is due, as the app's message loop does for its
// timers. scripts/standalone-cpu.sh sets the app's figures beside it.
// Usage: vexmor-wake-floor [SECONDS [BLOCKS_PER_SECOND]]; 0 blocks a second: no audio thread.
#include <poll.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// The app's audio thread at 44.1 kHz in 512-sample blocks, and the processor's tick.
constexpr double defaultBlocksPerSecond = 44100.0 / 512.0;
constexpr int tickMs = 33;
constexpr double defaultSeconds = 15.0;
constexpr double longestRun = 3600.0;
constexpr double mostBlocksPerSecond = 10000.0;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double parsed(const char* text, double fallback, double high)
{
    if (text == nullptr)
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0.0 && value <= high))
    {
        std::fprintf(stderr, "vexmor-wake-floor: \"%s\" is not a number from 0 to %g\n", text, high);
        std::exit(2);
    }
    return value;
}
} // namespace

int main(int argc, char** argv)
{
    const double seconds = parsed(argc > 1 ? argv[1] : nullptr, defaultSeconds, longestRun);
    const double blockRate = parsed(argc > 2 ? argv[2] : nullptr, defaultBlocksPerSecond, mostBlocksPerSecond);

    std::atomic<bool> running { true };

    std::thread audio(
        [&]
        {
            if (blockRate <= 0.0)
                return;
            const int timer = timerfd_create(CLOCK_MONOTONIC, 0);
            const auto periodNs = static_cast<long>(1e9 / blockRate);
            const itimerspec period { { periodNs / 1'000'000'000, periodNs % 1'000'000'000 },
                                      { periodNs / 1'000'000'000, periodNs % 1'000'000'000 } };
            timerfd_settime(timer, 0, &period, nullptr);
            while (running)
            {
                pollfd ready { timer, POLLIN, 0 };
                poll(&ready, 1, 1000);
                std::uint64_t expirations = 0;
                (void)!read(timer, &expirations, sizeof expirations);
            }
            close(timer);
        });

    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end)
        poll(nullptr, 0, tickMs);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    running = false;
    audio.join();
    std::printf("%.2f %%\n", 100.0 * cpu / wall);
}
