/*
 * Renders one preset offline. renderLength turns bars at a tempo into a sample count. renderPreset
 * copies the pattern memory into a newly made machine through a pattern blob and starts its
 * sequencer on the machine's own clock. It then runs the machine in blocks of up to 512 samples
 * and hands each block's audible part to a callback, after dropping the machine's latency.
 */
#include "PresetRender.h"

#include "PatternBlob.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int quartersPerBar = 4;
constexpr double secondsPerMinute = 60.0;
constexpr int channelsPerBus = 2;
} // namespace

int renderLength(double tempo, int bars, double sampleRate)
{
    // There are four quarters to a bar: 2 bars at 120 BPM and 48000 Hz give 2 × 4 × 60 / 120 ×
    // 48000 = 192000 samples.
    return static_cast<int>(std::lround(bars * quartersPerBar * secondsPerMinute / tempo * sampleRate));
}

void renderPreset(const vx::PatternMemory& memory, vx::BlockSetup setup, int length, double sampleRate, bool ownOutputs,
                  const std::function<bool(const RenderedBlock&, int)>& take)
{
    const auto fresh = std::make_unique<vx::Machine>();
    auto& machine = *fresh;
    auto& sequencer = machine.sequencer;
    // Writing and then reading a blob copies the patterns; the chain bounds are copied on their
    // own just after.
    const auto content = vx::writePatternBlob(memory);
    vx::readPatternBlob(sequencer, content.data(), content.size());
    sequencer.chainStart = memory.chainStart.load();
    sequencer.chainEnd = memory.chainEnd.load();
    sequencer.sync = vx::Sequencer::syncInternal;
    sequencer.trackMode = false;
    machine.prepare(sampleRate, setup.knobs[vx::sp::volume]);
    sequencer.startRequest = true;
    setup.transport = {};
    setup.ownOutput.fill(ownOutputs);

    std::vector<float> samples(static_cast<std::size_t>(vx::numBuses * channelsPerBus * blockSize));
    const auto channel = [&samples](int bus, int ch, int from)
    { return samples.data() + (bus * channelsPerBus + ch) * blockSize + from; };

    // The first latency samples are the limiters' look-ahead, before anything was played.
    for (int at = -machine.latency(); at < length;)
    {
        const int n = std::min(blockSize, length - at);
        std::fill(samples.begin(), samples.end(), 0.0f);
        vx::Buses buses;
        for (int b = 0; b < vx::numBuses; ++b)
            buses[static_cast<std::size_t>(b)] = { channel(b, 0, 0), channel(b, 1, 0) };
        setup.numSamples = n;
        machine.beginBlock(setup);
        machine.renderBlock(buses);

        // at starts at minus the latency. With a latency of 300, the first block renders 512
        // samples, skip is 300 and take gets the last 212. From then on at is not negative and
        // skip is 0.
        const int skip = std::clamp(-at, 0, n);
        if (skip < n)
        {
            RenderedBlock block;
            for (int b = 0; b < vx::numBuses; ++b)
                block[static_cast<std::size_t>(b)] = { channel(b, 0, skip), channel(b, 1, skip) };
            if (!take(block, n - skip))
                return;
        }
        at += n;
    }
}
