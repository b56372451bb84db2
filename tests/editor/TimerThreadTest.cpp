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
#include <thread>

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

// Two 33 ms timers, as the processor's and a panel's, under a message loop for the measured second: the rounds of
// their callbacks, how often the timer thread woke meanwhile and how far apart the two timers' counts ended.
struct TwoTicks
{
    int calls = 0;
    long timerThreadWakes = 0;
    int apart = 0;
};

template <typename RunLoop> TwoTicks twoTicksUnder(RunLoop&& runLoopFor)
{
    CountingTimer first, second;
    first.startTimer(tickMs);
    second.startTimer(tickMs);
    runLoopFor(milliseconds(200)); // the thread starts and the timers settle

    const auto wakesBefore = timerThreadWakes();
    EXPECT_TRUE(wakesBefore.has_value());
    const int callsBefore = first.calls;
    runLoopFor(measured);
    return { first.calls - callsBefore, wakesBefore ? *timerThreadWakes() - *wakesBefore : 0,
             std::abs(second.calls - first.calls) };
}

// In a plug-in, whose message loop the host drives, each round of the callbacks wakes the timer thread once, when
// the timers fall due (it slept about five times a round before), and both fire at their period. On a loaded
// machine it also waits now and then for the timers' lock, which the message thread holds while it counts the time
// off, so the bound leaves room for that and still catches five. (After an app's own loop has run in the same
// process, that loop serves the timers, and the timer thread does not wake at all.)
TEST(TimerThread, WakesOnceForEachRoundOfCallbacksInAPlugIn)
{
    const auto ticks = twoTicksUnder(runPlugInMessageLoopFor);
    EXPECT_GT(ticks.calls, ticksMeasured / 2);
    EXPECT_LE(ticks.calls, ticksMeasured + 1);
    EXPECT_LE(ticks.timerThreadWakes, 2 * ticksMeasured + ticksMeasured / 2) << ticks.calls << " rounds of callbacks";
    EXPECT_LE(ticks.apart, 1);
}

// An app's own message loop serves the timers itself, sleeping until the next falls due: the timer thread rests.
TEST(TimerThread, RestsWhileAnAppsOwnLoopServesTheTimers)
{
    const auto ticks = twoTicksUnder(runMessageLoopFor);
    EXPECT_GT(ticks.calls, ticksMeasured / 2);
    EXPECT_LE(ticks.calls, ticksMeasured + 1);
    EXPECT_LE(ticks.timerThreadWakes, 2);
    EXPECT_LE(ticks.apart, 1);
}

// A timer started from another thread while the loop sleeps until a later one wakes the loop and falls due on time,
// neither late nor early.
TEST(TimerThread, ATimerStartedFromAnotherThreadWakesTheSleepingLoop)
{
    CountingTimer slow, fromElsewhere;
    slow.startTimer(1000);
    runMessageLoopFor(milliseconds(0)); // the loop serves the timers
    std::thread other(
        [&fromElsewhere]
        {
            std::this_thread::sleep_for(milliseconds(50)); // the loop sleeps until the slow timer meanwhile
            fromElsewhere.startTimer(20);
        });
    const auto start = std::chrono::steady_clock::now();
    runMessageLoopUntil([&fromElsewhere] { return fromElsewhere.calls > 0; }, milliseconds(2000));
    const auto waited = std::chrono::steady_clock::now() - start;
    other.join();
    fromElsewhere.stopTimer();
    EXPECT_EQ(slow.calls, 0);
    EXPECT_LT(waited, milliseconds(500));
    EXPECT_GE(waited, milliseconds(60)); // counted from when it started, not from when the loop last counted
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
