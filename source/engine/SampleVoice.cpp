#include "SampleVoice.h"

#include "Envelope.h"
#include "MetalTables.h"
#include "SampleRate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx
{
namespace
{
constexpr float closedHatTrim = 0.95f;
constexpr float maxTuneSemitones = 24.0f;

constexpr double smoothingCutoffHz = 14000.0;
constexpr double smoothingCutoffFraction = 0.42; // of the rate, when that is below 14 kHz
constexpr double smoothingQ = 0.6;

// The tables carry their own exp(-t/3) fade, which falls by 60 dB in 20.7 s; the voice envelope
// decays at the remaining rate so that both together fall by 60 dB in the nominal time.
constexpr float tableDecayRate = 0.048309177f;
constexpr float minEnvelopeRate = 0.001f;
constexpr float maxNominalSeconds = 6.0f;
constexpr float longestEnvelopeSeconds = 8.448979377746582f; // 1 / (1/6 - tableDecayRate)

constexpr double silenceFadeSeconds = 0.005;

constexpr float expansionBase = 16.0f;
constexpr float expansionScale = 15.0f; // (16^1 - 1): the loudest code expands to exactly 1

// The level of every 8-bit code, read by the code's bits: codes beyond ±31 take the nearest end of the range.
const std::array<float, 256> expansion = []
{
    std::array<float, 256> levels {};
    for (int bits = 0; bits < 256; ++bits)
    {
        const int c = std::clamp<int>(static_cast<std::int8_t>(bits), -metalCodeMax, metalCodeMax);
        const float f = static_cast<float>(c) / static_cast<float>(metalCodeMax);
        const float magnitude = (std::pow(expansionBase, std::fabs(f)) - 1.0f) / expansionScale;
        levels[static_cast<std::size_t>(bits)] = f < 0.0f ? -magnitude : magnitude;
    }
    return levels;
}();

// A knob outside its range (or not a number) takes the nearest end of the range.
float clampKnob(float value, float lo, float hi) noexcept
{
    return std::isnan(value) ? lo : std::clamp(value, lo, hi);
}

float nominalDecaySeconds(int inst, const Knobs& knobs) noexcept
{
    switch (inst)
    {
    case CH:
    {
        const float d = clampKnob(knobs.chDecay, 0.0f, 1.0f);
        return 0.3f * d * d + 0.02f + 0.05f * d;
    }
    case OH:
    {
        const float d = clampKnob(knobs.ohDecay, 0.0f, 1.0f);
        return 5.88f * d * d + 0.12f;
    }
    default:
    {
        const float d = clampKnob(inst == CC ? knobs.ccDecay : knobs.rcDecay, 0.0f, 1.0f);
        return 5.7f * d * d + 0.3f;
    }
    }
}

float envelopeSeconds(float nominal) noexcept
{
    if (nominal > maxNominalSeconds)
        return longestEnvelopeSeconds;
    const float rate = 1.0f / nominal - tableDecayRate;
    return 1.0f / std::max(rate, minEnvelopeRate);
}
} // namespace

float expandMetalCode(std::int8_t code) noexcept
{
    return expansion[static_cast<std::uint8_t>(code)];
}

void SampleVoice::prepare(double rate, std::span<const std::int8_t> samples) noexcept
{
    sampleRate = clampSampleRate(rate);
    table = samples;
    ringOut.change(
        filter,
        [this](SVF& f)
        {
            f.set(svfCoefficient(sampleRate, std::min(smoothingCutoffFraction * sampleRate, smoothingCutoffHz)),
                  static_cast<float>(1.0 / smoothingQ));
        });
    ringingOut = false;
}

void SampleVoice::trigger(int inst, float level, const Knobs& knobs) noexcept
{
    if (inst < CH || inst > RC)
        return;
    position = 0.0;
    // The hit drives the filter itself until it stops.
    ringOut.change(filter, [](SVF&) {});
    ringingOut = false;
    envelope = 1.0f;
    vel = inst == CH ? closedHatTrim * level : level;
    const float tune = clampKnob(knobs.tune[static_cast<std::size_t>(inst)], -maxTuneSemitones, maxTuneSemitones);
    increment = static_cast<double>(std::pow(2.0f, tune / 12.0f) * metalTableRate) / sampleRate;
    coefficient = sixtyDbCoefficient(envelopeSeconds(nominalDecaySeconds(inst, knobs)), sampleRate);
}

float SampleVoice::tick() noexcept
{
    // The end of the table is found before truncating, so no position can overflow the index.
    if (position < 0.0 || position >= static_cast<double>(table.size()))
        return stopAndRingOut();

    const float x = expandMetalCode(table[static_cast<std::size_t>(position)]) * envelope * vel;
    envelope *= coefficient;
    if (envelope < silenceThreshold)
        position = -1.0;
    else
        position += increment;

    filter.tick(x);
    return filter.low;
}

float SampleVoice::stopAndRingOut() noexcept
{
    position = -1.0;
    if (!ringingOut)
    {
        ringOut.change(filter, [](SVF&) {});
        ringingOut = true;
    }
    return ringOut.tick(filter, [](SVF& f) { f.tick(0.0f); }).low;
}

void SampleVoice::silence() noexcept
{
    coefficient = std::min(coefficient, sixtyDbCoefficient(silenceFadeSeconds, sampleRate));
}
} // namespace vx
