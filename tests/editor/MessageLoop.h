#pragma once

#include <juce_events/juce_events.h>

#include <chrono>

namespace juce
{
// The framework's own message pump: one message, or a wait for one. The tests run the loop the app would.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Runs the message loop for a while; how many times it woke to dispatch something.
inline int runMessageLoopFor(std::chrono::milliseconds duration)
{
    int dispatches = 0;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        dispatches += juce::dispatchNextMessageOnSystemQueue(false) ? 1 : 0;
    return dispatches;
}

// Runs the message loop until done() or the time is up; whether done() came true.
template <typename Done> bool runMessageLoopUntil(Done&& done, std::chrono::milliseconds atMost)
{
    const auto end = std::chrono::steady_clock::now() + atMost;
    while (!done() && std::chrono::steady_clock::now() < end)
        juce::dispatchNextMessageOnSystemQueue(false);
    return done();
}
