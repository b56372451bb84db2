#pragma once

#include "SpscQueue.h"

namespace vx
{
// A key played on the panel, on its way to the audio thread.
struct Tap
{
    int instrument = 0;
    bool strong = false;
};

// The message thread pushes, the audio thread drains: at most 63 taps wait.
using TapQueue = SpscQueue<Tap, 64>;
} // namespace vx
