#include "MetalTables.h"

#include <benchmark/benchmark.h>

// The three tables are built while the processor is constructed; the target is well under 100 ms.
static void BM_BuildMetalTables(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const auto id : { vx::MetalTableId::Hat, vx::MetalTableId::Crash, vx::MetalTableId::Ride })
            benchmark::DoNotOptimize(vx::buildMetalTable(id));
    }
}
BENCHMARK(BM_BuildMetalTables)->Unit(benchmark::kMillisecond);
