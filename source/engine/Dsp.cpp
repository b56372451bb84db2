/*
 * Turns times and frequencies into the per-sample coefficients that the voices' filters, envelopes
 * and noise source use.
 */
#include "Envelope.h"
#include "Noise.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx
{
namespace
{
constexpr double lnThousandth = -6.907755278982137; // ln 0.001, a 60 dB fall
constexpr double maxCutoffFraction = 0.45;
constexpr double noiseStepsPerSecond = 300000.0;
} // namespace

float svfCoefficient(double sampleRate, double cutoffHz) noexcept
{
    // The cap at 0.45 of the rate keeps tan's argument at most 0.45π, below π/2, so the result
    // stays finite. At 48 kHz the cap is 21.6 kHz.
    const double fc = std::min(maxCutoffFraction * sampleRate, cutoffHz);
    return static_cast<float>(std::tan(std::numbers::pi * fc / sampleRate));
}

std::int32_t Noise::stepsFor(double sampleRate) noexcept
{
    // At 48 kHz, 300000/48000 = 6.25 rounds to 6. Above 600 kHz the quotient rounds to 0, so the
    // floor of 1 applies.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(noiseStepsPerSecond / sampleRate)));
}

float timeConstantCoefficient(double tauSeconds, double sampleRate) noexcept
{
    return static_cast<float>(std::exp(-1.0 / (tauSeconds * sampleRate)));
}

float sixtyDbCoefficient(double seconds, double sampleRate) noexcept
{
    return static_cast<float>(std::exp(lnThousandth / (seconds * sampleRate)));
}

float onePoleCoefficient(float hz, double sampleRate) noexcept
{
    return std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(sampleRate));
}
} // namespace vx
