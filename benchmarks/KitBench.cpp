/*
 * Renders the drum kit alone, with no sequencer or processor around it. Each benchmark builds the
 * event lists of a two-bar groove once, then renders the loop block after block into one stereo
 * pair and reports seconds of audio per second of CPU. All three benchmarks share one kit,
 * prepared anew at the start of each.
 */
#include "Denormals.h"
#include "Grooves.h"
#include "Hits.h"
#include "Kit.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace grooves;

constexpr float defaultVolume = 0.7f;
constexpr float stepLevel = 0.72f;
constexpr float totalAccent = 0.5f;

// The event lists of every block of the loop, made as the sequencer would.
std::vector<std::vector<vx::Ev>> blockEvents(Groove groove)
{
    // One list per block: 32 steps of 6000 samples over 512-sample blocks gives 375 lists, most of
    // them empty.
    std::vector<std::vector<vx::Ev>> blocks(loopBlocks);
    forEachHit(groove,
               [&](int block, int offset, int step, int inst)
               {
                   blocks[static_cast<std::size_t>(block)].push_back(
                       vx::makeHit(offset, inst, stepLevel, strongStep(step), totalAccent));
               });
    return blocks;
}

vx::Kit& sharedKit()
{
    // A function-local static, built on first use and then reused by every benchmark in the
    // process.
    static vx::Kit kit;
    return kit;
}

void renderGroove(benchmark::State& state, Groove groove)
{
    // The host's audio thread renders with denormals flushed; so does the benchmark.
    const vx::FlushDenormals flush;
    vx::Kit& kit = sharedKit();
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
        // Keeps the rendered output from being optimised away.
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
        // Wraps after block 374 back to 0, so the groove loops seamlessly.
        block = (block + 1) % blocks.size();
    }
    // For example, 3750 iterations render 3750 × 512 / 48000 = 40 s of audio, and the rate counter
    // divides that by the time taken.
    state.counters["realtime"] = realtimeFactor(state.iterations());
}
} // namespace

static void BM_KitSilence(benchmark::State& state)
{
    renderGroove(state, nothing);
}
BENCHMARK(BM_KitSilence);

static void BM_KitTypicalGroove(benchmark::State& state)
{
    renderGroove(state, typical);
}
BENCHMARK(BM_KitTypicalGroove);

static void BM_KitEveryInstrumentEvery125ms(benchmark::State& state)
{
    renderGroove(state, everyInstrument);
}
BENCHMARK(BM_KitEveryInstrumentEvery125ms);
