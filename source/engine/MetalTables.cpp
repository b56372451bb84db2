#include "MetalTables.h"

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
// Each stage g is tan(π·fc/32000) to seven digits. It is stored rather than computed: ways of evaluating
// the tangent differ by a float step or two, and any of them would move codes of the tables.
constexpr MetalRecipe hatRecipe {
    { 2077.7, 6675.5, 3325.9, 3160.0, 3744.6, 4637.3 },
    0.55f,
    0.9f,
    0x9E3779B9u,
    { 0.7883364f /* 6800 Hz */, 0.9243906f /* 7600 Hz */, 1.2185035f /* 9000 Hz */ },
};
constexpr MetalRecipe crashRecipe {
    { 4889.8, 3252.2, 2732.4, 2359.8, 3841.0, 1568.6 },
    0.45f,
    1.1f,
    0x9E377D8Au,
    { 0.4374090f /* 4200 Hz */, 0.3689195f /* 3600 Hz */, 1.2185035f /* 9000 Hz */ },
};
constexpr MetalRecipe rideRecipe {
    { 1261.7, 3933.1, 3089.5, 1898.1, 2197.8, 2615.9 },
    0.45f,
    0.35f,
    0x9E37815Bu,
    { 0.4374090f /* 4200 Hz */, 0.3689195f /* 3600 Hz */, 0.2609465f /* 2600 Hz */ },
};

constexpr int noiseStepsPerSample = 6;
constexpr float highPassMix = 0.8f;
constexpr float bandPassMix = 0.6f;

constexpr float decaySeconds = 3.0f; // the common exp(-t/3) fade of every table
constexpr float crashAttackSeconds = 0.004f;
constexpr float rideBodyFloor = 0.75f; // the ride's level after its first 50 ms
constexpr float rideBodyDrop = 0.25f;
constexpr float rideBodySeconds = 0.05f;
constexpr double rideSineHz[2] = { 2380.0, 3270.0 };
constexpr float rideSineAmplitude[2] = { 0.35f, 0.22f };
constexpr float rideSineSeconds = 0.6f;

constexpr float minPeak = 1.0e-6f;
constexpr float headroom = 0.98f;     // the loudest entry plays back at 0.98 of full scale
constexpr float compandSlope = 15.0f; // ln(1 + 15·|w|) / ln 16 maps 0..1 onto 0..1
constexpr float lnSixteen = 4.0f * std::numbers::ln2_v<float>;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

float phaseIncrement(double hz) noexcept
{
    return static_cast<float>(hz / static_cast<double>(metalTableRate));
}

// Two sines that colour the ride's first second; only the ride table advances them.
struct RideSines
{
    float phase[2] {};
    float increment[2] { phaseIncrement(rideSineHz[0]), phaseIncrement(rideSineHz[1]) };

    float next() noexcept
    {
        phase[0] = advancePhase(phase[0], increment[0]);
        phase[1] = advancePhase(phase[1], increment[1]);
        return rideSineAmplitude[0] * std::sin(twoPi * phase[0]) + rideSineAmplitude[1] * std::sin(twoPi * phase[1]);
    }
};

float envelope(MetalTableId id, float t, float v, RideSines& rideSines) noexcept
{
    const float decay = std::exp(-t / decaySeconds);
    if (id == MetalTableId::Hat)
        return decay * v;
    if (id == MetalTableId::Crash)
        return decay * (1.0f - std::exp(-t / crashAttackSeconds)) * v;
    const float sines = rideSines.next();
    return (rideBodyFloor + rideBodyDrop * std::exp(-t / rideBodySeconds)) * decay *
           (v + sines * std::exp(-t / rideSineSeconds));
}

std::int8_t compand(float sample, float peak) noexcept
{
    const float w = sample / peak * headroom;
    const float magnitude = std::log(1.0f + compandSlope * std::min(std::fabs(w), 1.0f));
    const float code = std::copysign(magnitude, w) / lnSixteen * static_cast<float>(metalCodeMax);
    return static_cast<std::int8_t>(std::round(code));
}
} // namespace

const MetalRecipe& metalRecipe(MetalTableId id) noexcept
{
    static constexpr std::array<MetalRecipe, 3> recipes { hatRecipe, crashRecipe, rideRecipe };
    return recipes[static_cast<std::size_t>(id)];
}

std::vector<std::int8_t> buildMetalTable(MetalTableId id)
{
    const MetalRecipe& recipe = metalRecipe(id);

    std::array<float, 6> increments {};
    std::array<float, 6> phases {};
    std::transform(recipe.squareHz.begin(), recipe.squareHz.end(), increments.begin(), phaseIncrement);

    std::array<SVF, 3> stages {};
    for (std::size_t s = 0; s < stages.size(); ++s)
    {
        stages[s].set(recipe.stageG[s], metalStageK[s]);
    }

    std::uint32_t noise = recipe.noiseSeed & Noise::mask31;
    RideSines sines;
    std::vector<float> samples(metalTableLength);
    for (int n = 0; n < metalTableLength; ++n)
    {
        float squares = 0.0f;
        for (std::size_t o = 0; o < phases.size(); ++o)
        {
            phases[o] = advancePhase(phases[o], increments[o]);
            squares += phases[o] < 0.5f ? 1.0f : -1.0f;
        }
        noise = Noise::advance(noise, noiseStepsPerSample);
        const float noiseValue = (noise & 1u) != 0 ? recipe.noiseAmplitude : -recipe.noiseAmplitude;

        stages[0].tick(squares * recipe.squareMix + noiseValue);
        stages[1].tick(stages[0].high);
        stages[2].tick(stages[1].high);
        const float v = stages[1].high * highPassMix + stages[2].band * bandPassMix;

        const float t = static_cast<float>(n) / metalTableRate;
        samples[static_cast<std::size_t>(n)] = envelope(id, t, v, sines);
    }

    float peak = minPeak;
    for (const float s : samples)
        peak = std::max(peak, std::fabs(s));

    std::vector<std::int8_t> table(samples.size());
    std::transform(samples.begin(), samples.end(), table.begin(), [peak](float s) { return compand(s, peak); });
    return table;
}

MetalTables::MetalTables()
    : tables { buildMetalTable(MetalTableId::Hat), buildMetalTable(MetalTableId::Crash),
               buildMetalTable(MetalTableId::Ride) }
{
}

const MetalTables& sharedMetalTables()
{
    // A local static is built exactly once; threads that arrive meanwhile wait for it.
    static const MetalTables tables;
    return tables;
}
} // namespace vx
