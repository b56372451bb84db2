#include "MessageLoop.h"
#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace
{
using std::chrono::milliseconds;

constexpr int tickMs = 33;
constexpr milliseconds measured { 1000 };
constexpr long ticksMeasured = measured.count() / tickMs;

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

// The timer thread's wake-ups while the message loop runs for the measured second.
long wakesOverTheMeasuredSecond()
{
    const auto before = timerThreadWakes();
    EXPECT_TRUE(before.has_value());
    runMessageLoopFor(measured);
    return before ? *timerThreadWakes() - *before : 0;
}

// Two 33 ms timers: each round of their callbacks wakes the timer thread once, when the timers fall due (it slept
// about five times a round before), and both still fire at their period.
TEST(TimerThread, WakesOnceForEachRoundOfCallbacks)
{
    CountingTimer first, second;
    first.startTimer(tickMs);
    second.startTimer(tickMs);
    runMessageLoopFor(milliseconds(200)); // the thread starts and the timers settle

    const int callsBefore = first.calls;
    const long wakes = wakesOverTheMeasuredSecond();
    const int calls = first.calls - callsBefore;

    EXPECT_GT(calls, ticksMeasured / 2);
    EXPECT_LE(calls, ticksMeasured + 1);
    EXPECT_LE(wakes, ticksMeasured + ticksMeasured / 2) << calls << " rounds of callbacks";
    EXPECT_LE(std::abs(second.calls - first.calls), 1);
}

// The open panel ticks with the processor's timer: a window opened between two of its ticks adds no wake-ups of the
// message thread (a timer of the panel's own would fall due at other moments and double them).
TEST(TimerThread, AnOpenPanelWakesTheMessageThreadNoMoreOften)
{
    VexmorAudioProcessor processor;
    runMessageLoopFor(milliseconds(200));
    const int processorAlone = runMessageLoopFor(measured);
    runMessageLoopFor(milliseconds(tickMs / 3));
    const std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    runMessageLoopFor(milliseconds(200));
    const int withPanel = runMessageLoopFor(measured);

    EXPECT_GT(processorAlone, ticksMeasured / 2);
    // The parameters' own timer slows down meanwhile (fewer wake-ups with the panel than before it); a timer of the
    // panel's own added 13 to 19.
    EXPECT_LE(withPanel, processorAlone + ticksMeasured / 6) << processorAlone << " alone";
}
} // namespace
