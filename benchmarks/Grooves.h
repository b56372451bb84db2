#pragma once

#include "Knobs.h"

#include <benchmark/benchmark.h>

#include <vector>

// The patterns both the kit and the processor benchmarks play: 48 kHz, 512-sample blocks, sixteenth notes
// at 120 BPM, two bars looped.
namespace grooves
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepSamples = 6000; // a sixteenth note at 120 BPM: 125 ms
constexpr int stepsPerLoop = 32;  // two bars, a whole number of blocks
constexpr int loopBlocks = stepsPerLoop * stepSamples / blockSize;
static_assert(loopBlocks * blockSize == stepsPerLoop * stepSamples);

// Which instruments a step plays.
using Groove = std::vector<int> (*)(int step);

inline std::vector<int> nothing(int)
{
    return {};
}

// Kick and ride on the quarters, snare and clap on two and four, closed hi-hat on the eighths with an open one
// at the end of each bar: four to five voices sounding at any time.
inline std::vector<int> typical(int step)
{
    std::vector<int> insts;
    if (step % 4 == 0)
    {
        insts.push_back(vx::BD);
        insts.push_back(vx::RC);
    }
    if (step % 8 == 4)
    {
        insts.push_back(vx::SD);
        insts.push_back(vx::CP);
    }
    if (step % 16 == 14)
        insts.push_back(vx::OH);
    else if (step % 2 == 0)
        insts.push_back(vx::CH);
    return insts;
}

// Every instrument retriggered every 125 ms.
inline std::vector<int> everyInstrument(int)
{
    std::vector<int> insts;
    for (int inst = 0; inst < vx::numInstruments; ++inst)
        insts.push_back(inst);
    return insts;
}

// The quarter notes are the strong, accented steps.
inline bool strongStep(int step)
{
    return step % 4 == 0;
}

// Calls hit(block, offset, step, inst) for every hit of the loop, in time order.
template <typename Hit> void forEachHit(Groove groove, Hit&& hit)
{
    for (int step = 0; step < stepsPerLoop; ++step)
    {
        const int at = step * stepSamples;
        for (const int inst : groove(step))
            hit(at / blockSize, at % blockSize, step, inst);
    }
}

// Seconds of audio rendered per second of CPU, from the number of blocks rendered.
inline benchmark::Counter realtimeFactor(benchmark::IterationCount blocks)
{
    return benchmark::Counter(static_cast<double>(blocks) * blockSize / sampleRate, benchmark::Counter::kIsRate);
}
} // namespace grooves
