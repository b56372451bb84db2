#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace juce
{
// The framework's own message pump, one message or a wait for one; the test runs the loop the app would.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct CountingTimer final : juce::Timer
{
    int calls = 0;
    void timerCallback() override { ++calls; }
};

// How often the framework's timer thread has gone to sleep and been woken, as the kernel counts it.
std::optional<long> timerThreadWakes()
{
    const auto tasks = juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false);
    for (const auto& task : tasks)
        if (task.getChildFile("comm").loadFileAsString().trim() == "JUCE Timer")
        {
            std::ifstream status(task.getChildFile("status").getFullPathName().toStdString());
            for (std::string line; std::getline(status, line);)
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                    return std::stol(line.substr(line.find(':') + 1));
        }
    return std::nullopt;
}

void runMessageLoopFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        juce::dispatchNextMessageOnSystemQueue(false);
}

// The processor and the panel tick on two 33 ms timers. Each round of their callbacks wakes the timer thread once,
// when the timers fall due (it slept about five times a round before), and both still fire at their period.
TEST(TimerThread, WakesOnceForEachRoundOfCallbacks)
{
    constexpr int periodMs = 33;
    constexpr auto duration = std::chrono::milliseconds(1000);
    constexpr long rounds = duration.count() / periodMs;
    CountingTimer processorTick, panelTick;
    processorTick.startTimer(periodMs);
    panelTick.startTimer(periodMs);
    runMessageLoopFor(std::chrono::milliseconds(200)); // the thread starts and the timers settle

    const auto before = timerThreadWakes();
    ASSERT_TRUE(before.has_value());
    const int callsBefore = processorTick.calls;
    runMessageLoopFor(duration);
    const long wakes = *timerThreadWakes() - *before;
    const int calls = processorTick.calls - callsBefore;

    EXPECT_GT(calls, rounds / 2);
    EXPECT_LE(calls, rounds + 1);
    EXPECT_LE(wakes, rounds + rounds / 2) << calls << " rounds of callbacks";
    EXPECT_LE(std::abs(panelTick.calls - processorTick.calls), 1);
}
} // namespace
