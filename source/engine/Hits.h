#pragma once

#include "Event.h"

namespace vx
{
// Output gain of a hit of level L: (L/0.9)², 0 below zero and at most 6.25.
float baseGain(float level) noexcept;

// Linear gain of a decibel value; -100 dB and below is silence.
float dbToGain(float decibels) noexcept;

// The event of one sequencer hit. An accent raises the level by up to 40 % and the gain by up to
// 15 dB, both scaled by the total accent knob (0..1).
Ev makeHit(int pos, int inst, float level, bool accent, float totalAccent) noexcept;

// Ascending pos; events at the same pos keep the order in which they were added, whatever the count.
// In place and without allocation, so it runs on the audio thread.
void sortEvents(Ev* events, int count) noexcept;
} // namespace vx
