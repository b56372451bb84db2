#include "Playback.h"

#include "FactoryGrid.h"
#include "Hits.h"
#include "Kit.h"
#include "Limiter.h"
#include "Sequencer.h"
#include "SoundList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace factory
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double secondsPerMinute = 60.0;
constexpr int stepsPerBeat = 4;
constexpr int stepsPerBar = 16;
constexpr float defaultVolume = vx::Knobs::initial(vx::sp::volume);
// Below this an output sample says too little about the limiter's gain to be divided by.
constexpr float audibleSample = 1.0e-3f;

double decibels(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1.0e-12));
}

// The knobs as a preset load leaves them: every sound parameter at its default, then the sound list's settings.
vx::Knobs knobsOf(std::string_view sounds)
{
    auto values = vx::defaultKnobValues();
    for (const auto& [id, value] : vx::parseSoundList(sounds))
    {
        const auto* p = vx::findSoundParam(id);
        if (p == nullptr)
            throw std::invalid_argument("a factory sound list cannot set " + std::string(id));
        values[static_cast<std::size_t>(p->index)] = value;
    }
    return vx::knobsOf(values);
}
} // namespace

Loudness listen(std::string_view grid, int shuffle, int bpm, std::string_view sounds, int bars)
{
    const std::string gridText(grid);
    auto sequencer = std::make_unique<vx::Sequencer>();
    vx::writeFactoryGrid(sequencer->patterns[0], gridText.c_str(), shuffle);
    sequencer->prepare(sampleRate);
    sequencer->startRequest = true;

    auto kit = std::make_unique<vx::Kit>();
    kit->knobs = knobsOf(sounds);
    kit->prepare(sampleRate, defaultVolume);
    vx::Limiter limiter;
    limiter.prepare(sampleRate);

    const double samplesPerStep = sampleRate * secondsPerMinute / bpm / stepsPerBeat;
    const int length = static_cast<int>(bars * stepsPerBar * samplesPerStep);
    // The limiter's delay holds the last samples back; they count too.
    const int total = length + limiter.latency();
    std::vector<float> before(static_cast<std::size_t>(total));
    std::vector<float> after(static_cast<std::size_t>(total));
    std::vector<vx::Ev> events;
    const auto trigger = [&](int pos, int inst, float level, bool accent)
    { events.push_back(vx::makeHit(pos, inst, level, accent, kit->knobs.totalAccent)); };
    const vx::Routing routing {};
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min(blockSize, total - start);
        events.clear();
        if (start < length)
            sequencer->process(n, sampleRate, false, 0.0, bpm, bpm, trigger);
        vx::sortEvents(events.data(), static_cast<int>(events.size()));
        float* out = after.data() + start;
        kit->render(events.data(), static_cast<int>(events.size()), n, routing, { out, nullptr },
                    vx::volumeTarget(defaultVolume));
        std::copy(out, out + n, before.data() + start);
        limiter.process(out, nullptr, n);
    }

    float peak = 0.0f;
    int peakAt = 0;
    float gain = 1.0f;
    double energy = 0.0;
    for (int j = 0; j < total; ++j)
    {
        const float in = before[static_cast<std::size_t>(j)];
        if (std::abs(in) > peak)
        {
            peak = std::abs(in);
            peakAt = j;
        }
        if (j >= limiter.latency() && j - limiter.latency() < length)
        {
            const float out = after[static_cast<std::size_t>(j)];
            const float delayed = before[static_cast<std::size_t>(j - limiter.latency())];
            energy += static_cast<double>(out) * out;
            if (std::abs(delayed) > audibleSample)
                gain = std::min(gain, out / delayed);
        }
    }
    return { decibels(peak), -decibels(gain), decibels(std::sqrt(energy / length)), peakAt / sampleRate };
}
} // namespace factory
