#pragma once

#include <utility>

namespace vx
{
// A filter left ringing with no input ends, with denormals flushed, in a loop of one or two ticks: stuck on a
// tiny value, or with one integrator flipping its sign for good because its share of the output flushes to zero.
// Once a tick reproduces the state of two ticks earlier, every further tick only alternates between the last two
// states, so they are swapped instead of computed. State is everything a tick reads and writes, comparable with ==.
template <typename State> class RingOut
{
public:
    // At construction the state is at rest, as every state of a new voice is zero.
    explicit RingOut(const State& initial) : before(initial) {}

    // One tick of the free-running state: computed by step until the loop is found, then taken from the loop.
    template <typename Step> void tick(State& state, Step&& step) noexcept
    {
        if (inLoop)
        {
            std::swap(state, before);
            return;
        }
        const State twoBefore = before;
        before = state;
        step(state);
        inLoop = state == twoBefore;
    }

    // What drives the state has changed (a hit, a new rate, a silenced voice): only ticks from here on count.
    void restart(const State& state) noexcept
    {
        before = state;
        inLoop = false;
    }

    // The effect of that many further ticks once in the loop.
    void skip(State& state, int ticks) noexcept
    {
        if (inLoop && ticks % 2 != 0)
            std::swap(state, before);
    }

    bool looping() const noexcept { return inLoop; }
    // The state one tick earlier.
    const State& previous() const noexcept { return before; }

private:
    State before;
    bool inLoop = true;
};
} // namespace vx
