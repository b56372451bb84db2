#include "Playback.h"

#include "FactoryGrid.h"
#include "Hits.h"
#include "Kit.h"
#include "Limiter.h"
#include "Sequencer.h"
#include "SoundList.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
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
// Loudness is that of four bars from a standstill.
constexpr int barsOfLoudness = 4;
// The bands a listener hears a kit's colour in: the kick's body below, the hats' and cymbals' sizzle above; each
// filter's damping is that of a Butterworth response (Q = 1/sqrt 2).
constexpr double lowBandHz = 150.0;
constexpr double brightBandHz = 5000.0;
constexpr float butterworthDamping = std::numbers::sqrt2_v<float>;

// Splits the output into its low and its bright band and weighs each against the whole, and each step's second
// half against the step, from a given sample on (the filters hear what comes before it too).
class Colour
{
public:
    Colour(double stepLength, int from) : samplesPerStep(stepLength), counted(from)
    {
        low.set(vx::svfCoefficient(sampleRate, lowBandHz), butterworthDamping);
        bright.set(vx::svfCoefficient(sampleRate, brightBandHz), butterworthDamping);
    }

    void add(int j, float x)
    {
        low.tick(x);
        bright.tick(x);
        if (j < counted)
            return;
        const double e = static_cast<double>(x) * x;
        all += e;
        lowEnergy += static_cast<double>(low.low) * low.low;
        brightEnergy += static_cast<double>(bright.high) * bright.high;
        if (std::fmod(j, samplesPerStep) >= samplesPerStep / 2.0)
            late += e;
    }

    Timbre timbre() const
    {
        const double whole = std::max(all, 1.0e-30);
        return { lowEnergy / whole, brightEnergy / whole, late / whole };
    }

private:
    double samplesPerStep;
    int counted;
    vx::SVF low;
    vx::SVF bright;
    double all = 0.0;
    double lowEnergy = 0.0;
    double brightEnergy = 0.0;
    double late = 0.0;
};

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

Loudness listen(std::string_view grid, int shuffle, int bpm, std::string_view sounds, Detail detail)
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
    const int bar = static_cast<int>(std::lround(stepsPerBar * samplesPerStep));
    const int beat = static_cast<int>(std::lround(stepsPerBeat * samplesPerStep));
    const int length = bar + beat;
    // The limiter's delay holds the last samples back; they count too.
    const int latency = limiter.latency();
    const int total = length + latency;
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
    for (int j = 0; j < total; ++j)
        if (const float in = std::abs(before[static_cast<std::size_t>(j)]); in > peak)
        {
            peak = in;
            peakAt = j;
        }

    // Sample j of the limiter's output is sample j - latency of its input.
    float gain = 1.0f;
    double firstBar = 0.0;
    double laterBar = 0.0;
    for (int j = 0; j < length; ++j)
    {
        const float out = after[static_cast<std::size_t>(j + latency)];
        const float in = before[static_cast<std::size_t>(j)];
        const double energy = static_cast<double>(out) * out;
        firstBar += j < bar ? energy : 0.0;
        laterBar += j >= beat ? energy : 0.0;
        if (std::abs(in) > audibleSample)
            gain = std::min(gain, out / in);
    }
    const double rms = std::sqrt((firstBar + (barsOfLoudness - 1) * laterBar) / (barsOfLoudness * bar));

    Loudness heard { decibels(peak), -decibels(gain), decibels(rms), peakAt / sampleRate, {} };
    if (detail == Detail::timbre)
    {
        Colour colour(samplesPerStep, beat);
        for (int j = 0; j < length; ++j)
            colour.add(j, before[static_cast<std::size_t>(j)]);
        heard.timbre = colour.timbre();
    }
    return heard;
}
} // namespace factory
