#pragma once

#include <utility>

namespace vx
{
// A filter left ringing with no input ends, with denormals flushed, in a loop of one or two ticks: stuck on a
// tiny value, or with one integrator flipping its sign for good because its share of the output flushes to zero.
// Once a tick reproduces the state of two ticks earlier, every further tick only alternates between the last two
// states, so instead of computing them it flips between them. State is everything a tick reads and writes,
// comparable with ==; the voice keeps it and reads it through tick.
template <typename State> class RingOut
{
public:
    // At construction the state is at rest, as every state of a new voice is zero.
    explicit RingOut(const State& initial) : other(initial) {}

    // One tick of the free-running state: computed by step until the loop is found, then taken from the loop.
    // Returns the state after the tick.
    template <typename Step> const State& tick(State& state, Step&& step) noexcept
    {
        if (inLoop)
        {
            flipped = !flipped;
            return flipped ? other : state;
        }
        const State twoBefore = other;
        other = state;
        step(state);
        inLoop = state == twoBefore;
        return state;
    }

    // Changes the state from outside (a hit, a new rate, a silenced voice): it is brought up to date first, and
    // only the ticks after the change count towards a loop.
    template <typename Change> void change(State& state, Change&& modify) noexcept
    {
        if (flipped)
            std::swap(state, other);
        flipped = false;
        modify(state);
        other = state;
        inLoop = false;
    }

    // The effect of that many further ticks once in the loop.
    void skip(int ticks) noexcept
    {
        if (inLoop && ticks % 2 != 0)
            flipped = !flipped;
    }

    // In the loop with the same output from both of its states: every further tick returns that output.
    template <typename Output> bool steady(const State& state, Output&& output) const noexcept
    {
        return inLoop && output(state) == output(other);
    }

private:
    State other; // the state one tick before or after the current one
    bool inLoop = true;
    bool flipped = false; // the current state is other
};
} // namespace vx
