#pragma once

#include "Machine.h"

#include <functional>

// The channels of one rendered block: main first, then each sound's own bus, each stereo.
using RenderedBlock = std::array<vx::BusChannels, vx::numBuses>;

// Samples in bars 4/4 bars at a tempo in BPM.
int renderLength(double tempo, int bars, double sampleRate);

// Plays the memory's chain from its first pattern on a fresh machine's own clock for length samples, with the
// limiters' latency taken off so that the first step falls on the first sample. A fresh machine sounds the same
// every time, so renders of one preset line up sample for sample. With ownOutputs every sound plays on its own bus,
// else all on the main bus. Each block goes to take, with the number of its samples; take returns false to stop.
void renderPreset(const vx::PatternMemory& memory, vx::BlockSetup setup, int length, double sampleRate, bool ownOutputs,
                  const std::function<bool(const RenderedBlock&, int)>& take);
