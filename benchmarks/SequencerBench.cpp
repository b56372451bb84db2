#include "Event.h"
#include "Sequencer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 290.0;
constexpr int thirtySecond = 2;
constexpr int shuffle7 = 6;
constexpr int flam8 = 7;

// The densest a pattern gets: every instrument and the accent on every step, every step a flam, most hits strong.
void writeDensePattern(vx::Pattern& p)
{
    for (int row = 0; row < vx::numRows; ++row)
    {
        p.rows[static_cast<std::size_t>(row)].store(0xffff);
        p.strong[static_cast<std::size_t>(row)].store(0x5555);
    }
    p.flamSteps.store(0xffff);
    p.scale.store(thirtySecond);
    p.shuffle.store(shuffle7);
    p.flam.store(flam8);
}
} // namespace

// Sequencer::process alone, at the rate of a 512-sample block at 48 kHz, with a trigger that fills an event list
// as the processor's does. Compare the time per block with the processor's processBlock figures.
static void BM_SequencerDense290Bpm32nd(benchmark::State& state)
{
    auto seq = std::make_unique<vx::Sequencer>();
    writeDensePattern(seq->patterns[0]);
    seq->guide.store(true);
    seq->tapWrite.store(true);
    seq->startRequest.store(true);

    std::array<vx::Ev, vx::maxEventsPerBlock> events {};
    int count = 0;
    std::int64_t hits = 0;
    const auto trigger = [&](int pos, int inst, float level, bool)
    {
        if (count < vx::maxEventsPerBlock)
            events[static_cast<std::size_t>(count++)] = vx::Ev { pos, inst, level, -1.0f };
    };
    for (auto _ : state)
    {
        count = 0;
        seq->process(blockSize, sampleRate, false, 0.0, 120.0, tempo, trigger);
        benchmark::DoNotOptimize(events.data());
        hits += count;
    }
    const double blockSeconds = blockSize / sampleRate;
    state.counters["hits/block"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    // Seconds of audio sequenced per second of CPU time.
    state.counters["realtime"] =
        benchmark::Counter(blockSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SequencerDense290Bpm32nd);
