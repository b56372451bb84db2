#include "Denormals.h"
#include "Hits.h"
#include "Kit.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepSamples = 6000; // sixteenth notes at 120 BPM: 125 ms
constexpr int stepsPerLoop = 32;  // two bars, a whole number of blocks
constexpr int loopBlocks = stepsPerLoop * stepSamples / blockSize;
static_assert(loopBlocks * blockSize == stepsPerLoop * stepSamples);
constexpr float defaultVolume = 0.7f;

// Which instruments a step plays.
using Groove = std::vector<int> (*)(int step);

std::vector<int> nothing(int)
{
    return {};
}

// Kick on the quarters, snare and clap on two and four, closed hi-hat on the eighths with an open one
// at the end of each bar, ride on the quarters.
std::vector<int> typicalGroove(int step)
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

std::vector<int> everyInstrument(int)
{
    std::vector<int> insts;
    for (int inst = 0; inst < vx::numInstruments; ++inst)
        insts.push_back(inst);
    return insts;
}

// The event lists of every block of the loop, made as the sequencer would.
std::vector<std::vector<vx::Ev>> blockEvents(Groove groove)
{
    std::vector<std::vector<vx::Ev>> blocks(loopBlocks);
    for (int step = 0; step < stepsPerLoop; ++step)
    {
        const int at = step * stepSamples;
        for (const int inst : groove(step))
            blocks[static_cast<std::size_t>(at / blockSize)].push_back(
                vx::makeHit(at % blockSize, inst, 0.72f, step % 4 == 0, 0.5f));
    }
    return blocks;
}

vx::Kit& preparedKit()
{
    static vx::Kit kit;
    if (!kit.built)
        kit.build();
    return kit;
}

void renderGroove(benchmark::State& state, Groove groove)
{
    // The host's audio thread renders with denormals flushed; so does the benchmark.
    const vx::FlushDenormals flush;
    vx::Kit& kit = preparedKit();
    kit.prepare(sampleRate, defaultVolume);
    const auto blocks = blockEvents(groove);
    std::vector<float> left(blockSize);
    std::vector<float> right(blockSize);
    const vx::Routing routing {};
    const float volume = vx::volumeTarget(defaultVolume);

    std::size_t block = 0;
    for (auto _ : state)
    {
        const auto& events = blocks[block];
        kit.render(events.data(), static_cast<int>(events.size()), blockSize, routing, { left.data(), right.data() },
                   volume);
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
        block = (block + 1) % blocks.size();
    }
    // Seconds of audio per second of CPU time.
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * blockSize / sampleRate,
                                                    benchmark::Counter::kIsRate);
}
} // namespace

static void BM_KitSilence(benchmark::State& state)
{
    renderGroove(state, nothing);
}
BENCHMARK(BM_KitSilence);

static void BM_KitTypicalGroove(benchmark::State& state)
{
    renderGroove(state, typicalGroove);
}
BENCHMARK(BM_KitTypicalGroove);

static void BM_KitEveryInstrumentEvery125ms(benchmark::State& state)
{
    renderGroove(state, everyInstrument);
}
BENCHMARK(BM_KitEveryInstrumentEvery125ms);
