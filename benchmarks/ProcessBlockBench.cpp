#include "Grooves.h"
#include "Kit.h"
#include "MidiSettings.h"
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
using namespace grooves;

constexpr int midiChannel = 1;
constexpr int strongVelocity = 127; // at or above the accent velocity
constexpr int stepVelocity = 90;

// A processor as a host runs it: every output bus enabled, prepared for 48 kHz and 512-sample blocks.
std::unique_ptr<VexmorAudioProcessor> preparedProcessor()
{
    auto processor = std::make_unique<VexmorAudioProcessor>();
    processor->enableAllBuses();
    processor->setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor->prepareToPlay(sampleRate, blockSize);
    return processor;
}

// The MIDI input of every block of the loop: a note-on per hit, with the default note of its instrument.
std::vector<juce::MidiBuffer> blockNotes(Groove groove)
{
    std::vector<juce::MidiBuffer> blocks(loopBlocks);
    forEachHit(groove,
               [&](int block, int offset, int step, int inst)
               {
                   const auto note = vx::MidiSettings::defaultNotes[static_cast<std::size_t>(inst)];
                   const auto velocity = static_cast<juce::uint8>(strongStep(step) ? strongVelocity : stepVelocity);
                   blocks[static_cast<std::size_t>(block)].addEvent(
                       juce::MidiMessage::noteOn(midiChannel, note, velocity), offset);
               });
    return blocks;
}

void processGroove(benchmark::State& state, Groove groove)
{
    const auto processor = preparedProcessor();
    juce::AudioBuffer<float> buffer(processor->getTotalNumOutputChannels(), blockSize);
    const auto notes = blockNotes(groove);
    // processBlock replaces its MIDI with the plug-in's output, so each block gets a fresh copy of its notes;
    // the copy reuses the buffer's storage once it is large enough.
    juce::MidiBuffer midi;

    std::size_t block = 0;
    for (auto _ : state)
    {
        midi.clear();
        midi.addEvents(notes[block], 0, -1, 0);
        processor->processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        benchmark::ClobberMemory();
        block = (block + 1) % notes.size();
    }
    state.counters["realtime"] = realtimeFactor(state.iterations());
}
} // namespace

// (a) Nothing playing.
static void BM_ProcessBlockSilence(benchmark::State& state)
{
    processGroove(state, nothing);
}
BENCHMARK(BM_ProcessBlockSilence);

// (b) A typical groove with four to five voices sounding.
static void BM_ProcessBlockTypicalGroove(benchmark::State& state)
{
    processGroove(state, typical);
}
BENCHMARK(BM_ProcessBlockTypicalGroove);

// (c) Every instrument retriggered every 125 ms.
static void BM_ProcessBlockEveryInstrumentEvery125ms(benchmark::State& state)
{
    processGroove(state, everyInstrument);
}
BENCHMARK(BM_ProcessBlockEveryInstrumentEvery125ms);

// Constructing a processor once the process has its metal tables, as every instance after the first does (the first
// pays for the tables' build, BM_BuildMetalTables).
static void BM_ProcessorConstruction(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<VexmorAudioProcessor>());
}
BENCHMARK(BM_ProcessorConstruction)->Unit(benchmark::kMillisecond);

// What one more prepared processor adds to memory: its own size plus the heap it holds (parameters, buses, limiter
// delays), measured as the growth of the allocator's bytes in use around its construction. A first processor is
// made and dropped beforehand, so neither the framework's one-off singletons nor the process's metal tables, which
// that first one builds, are counted.
static void BM_ProcessorMemory(benchmark::State& state)
{
#if defined(__GLIBC__)
    const auto inUse = []
    {
        const auto info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    preparedProcessor().reset();
    double heap = 0.0;
    for (auto _ : state)
    {
        const double before = inUse();
        const auto processor = preparedProcessor();
        heap = inUse() - before;
        benchmark::DoNotOptimize(processor.get());
    }
    const auto bytes = [](double value) { return benchmark::Counter(value, {}, benchmark::Counter::kIs1024); };
    state.counters["object"] = bytes(sizeof(VexmorAudioProcessor));
    state.counters["heap"] = bytes(heap);
    state.counters["total"] = bytes(sizeof(VexmorAudioProcessor) + heap);
#else
    state.SkipWithError("needs the GNU allocator's statistics");
#endif
}
BENCHMARK(BM_ProcessorMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
