#include "Limiter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int samplesPerCycle = 48; // a 1 kHz triangle at 48 kHz

// Stereo blocks of a triangle at the given peak, run through one limiter block after block. The block
// is copied in afresh each time (a few dozen nanoseconds), since limiting in place changes it.
void runLimiter(benchmark::State& state, float peak)
{
    std::vector<float> sourceLeft(blockSize);
    for (int n = 0; n < blockSize; ++n)
    {
        const float phase = static_cast<float>(n % samplesPerCycle) / samplesPerCycle;
        sourceLeft[static_cast<std::size_t>(n)] = peak * (phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase);
    }
    std::vector<float> sourceRight(blockSize);
    std::transform(sourceLeft.begin(), sourceLeft.end(), sourceRight.begin(), [](float x) { return -0.5f * x; });

    std::vector<float> left(blockSize);
    std::vector<float> right(blockSize);
    vx::Limiter limiter;
    limiter.prepare(48000.0);
    for (auto _ : state)
    {
        std::copy(sourceLeft.begin(), sourceLeft.end(), left.begin());
        std::copy(sourceRight.begin(), sourceRight.end(), right.begin());
        limiter.process(left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}
} // namespace

// Below the ceiling the window scan is skipped.
static void BM_LimiterBelowCeiling(benchmark::State& state)
{
    runLimiter(state, 0.9f);
}
BENCHMARK(BM_LimiterBelowCeiling);

// Above it the window is scanned for the smallest required gain at every sample.
static void BM_LimiterAboveCeiling(benchmark::State& state)
{
    runLimiter(state, 4.0f);
}
BENCHMARK(BM_LimiterAboveCeiling);
