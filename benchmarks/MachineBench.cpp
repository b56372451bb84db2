#include "FactoryLoad.h"
#include "Grooves.h"
#include "Machine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{
using namespace grooves;

// A factory preset playing on the machine's own clock from its first pattern, every sound on its own bus as a host
// with all outputs enabled would have it: sequencer, kit, routing and limiters, without the plug-in around them.
void playFactoryPreset(benchmark::State& state, int slotIndex)
{
    vx::Machine machine;
    vx::BlockSetup setup;
    setup.numSamples = blockSize;
    setup.knobs = vx::factoryKnobs(slotIndex);
    setup.ownOutput.fill(true);
    machine.prepare(sampleRate, setup.knobs[vx::sp::volume]);
    vx::writeFactoryPatterns(machine.sequencer, slotIndex);
    machine.sequencer.startRequest = true;

    std::vector<std::array<float, blockSize>> channels(2 * vx::numBuses);
    vx::Buses buses;
    for (std::size_t b = 0; b < buses.size(); ++b)
        buses[b] = { channels[2 * b].data(), channels[2 * b + 1].data() };

    for (auto _ : state)
    {
        for (auto& c : channels)
            c.fill(0.0f);
        machine.beginBlock(setup);
        machine.renderBlock(buses);
        benchmark::DoNotOptimize(channels[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["realtime"] = realtimeFactor(state.iterations());
}
} // namespace

// Factory slot 1, "HANGAR 4AM", at its 138 BPM.
static void BM_MachineFactorySlot1(benchmark::State& state)
{
    playFactoryPreset(state, 0);
}
BENCHMARK(BM_MachineFactorySlot1);
