#pragma once

#include <juce_events/juce_events.h>

#include <chrono>

namespace juce
{
// The framework's own message pump: one message, or a wait for one. The tests run the loop the app would.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Runs the message loop as an app's own does, sleeping until something happens; how many times it woke to dispatch
// something. From then on the loop serves the timers itself.
inline int runMessageLoopFor(std::chrono::milliseconds duration)
{
    int dispatches = 0;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        dispatches += juce::dispatchNextMessageOnSystemQueue(false) ? 1 : 0;
    return dispatches;
}

// Runs the message loop as a plug-in's message thread does while no host drives it: whatever is pending, else a
// millisecond's sleep. It never sleeps inside the framework, so the timer thread posts the timers' messages.
inline void runPlugInMessageLoopFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

// Runs the message loop until done() or the time is up; whether done() came true.
template <typename Done> bool runMessageLoopUntil(Done&& done, std::chrono::milliseconds atMost)
{
    const auto end = std::chrono::steady_clock::now() + atMost;
    while (!done() && std::chrono::steady_clock::now() < end)
        juce::dispatchNextMessageOnSystemQueue(false);
    return done();
}
