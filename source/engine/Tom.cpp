/*
 * Synthesizes one tom: trigger latches tune, decay and level and derives the frequency, envelope
 * coefficients, starting drive and noise band, and tick then bends the triangle's pitch down,
 * shapes it through a drive that relaxes to a resting value, adds band-passed noise and saturates.
 * prepare must run first, as it sets the rate and the instrument's base frequency that trigger
 * uses. silence zeroes the amplitude envelope, the only one tick and resting check.
 */
#include "Tom.h"

#include "Tanh.h"
#include <algorithm>

#include <cmath>

namespace vx
{
namespace
{
constexpr float lowTomHz = 98.0f;
constexpr float midTomHz = 146.0f;
constexpr float hiTomHz = 205.0f;

constexpr float decaySquared = 1.6f;
constexpr float decayBaseSeconds = 0.18f;
constexpr float decayLinear = 0.25f;
constexpr float shortestDecaySeconds = 0.001f;

constexpr float pitchDrop = 0.42f; // starts 1.42 times the tuned frequency
constexpr double pitchSeconds = 0.035;
constexpr float noiseStart = 0.45f;
constexpr double noiseSeconds = 0.012;
constexpr float noiseMix = 0.6f;
constexpr float noiseBandRatio = 6.0f;
constexpr float noiseFilterDamping = 0.8333333f; // Q 1.2

// Hits above the normal step level push the shaper toward a square.
constexpr float normalVel = 0.72f;
constexpr float driveStart = 1.2f;
constexpr float driveRise = 2.2f;      // extra drive at level 1.0
constexpr float driveRiseSpan = 0.28f; // from the normal level up to 1.0
constexpr double driveSeconds = 0.006;
constexpr float restingDrive = 1.5f;

constexpr float outputDrive = 1.25f;
} // namespace

// An instrument outside LT..HT takes the nearer end.
Tom::Tom(Instrument which) noexcept : instrument(std::clamp(which, LT, HT)) {}

float Tom::baseFrequencyOf(Instrument which) noexcept
{
    switch (which)
    {
    case LT:
        return lowTomHz;
    case MT:
        return midTomHz;
    default:
        return hiTomHz;
    }
}

void Tom::prepare(double rate, Noise* source) noexcept
{
    sampleRate = rate;
    noise = source;
    baseFrequency = baseFrequencyOf(instrument);
}

void Tom::trigger(float level, const Knobs& knobs) noexcept
{
    tune = knobs.tune[instrument];
    // Tom decays are stored from LT on, so LT, MT and HT read slots 0, 1 and 2.
    decay = knobs.tomDecay[instrument - LT];
    ampEnv = 1.0f;
    phase = triangleStartPhase;
    vel = level;
    tunedFrequency = baseFrequency * semitoneRatio(tune);

    const float d = decay;
    // Decay 0.5 gives 1.6·0.25 + 0.18 + 0.125 = 0.705 s to fall by 60 dB.
    const float decaySeconds =
        std::max(decaySquared * d * d + decayBaseSeconds + decayLinear * d, shortestDecaySeconds);
    ampCoef = sixtyDbCoefficient(decaySeconds, sampleRate);

    pitchEnv = pitchDrop;
    pitchCoef = timeConstantCoefficient(pitchSeconds, sampleRate);
    noiseEnv = noiseStart;
    noiseCoef = timeConstantCoefficient(noiseSeconds, sampleRate);
    // Level 1.0 starts the extra drive at 0.28·2.2/0.28 + 1.2 = 3.4; any level up to 0.72 starts
    // it at 1.2.
    driveEnv = vel > normalVel ? (vel - normalVel) * driveRise / driveRiseSpan + driveStart : driveStart;
    driveCoef = timeConstantCoefficient(driveSeconds, sampleRate);

    // The noise band sits at six times the tuned frequency, 876 Hz for MT untuned.
    noiseFilter.set(svfCoefficient(sampleRate, tunedFrequency * noiseBandRatio), noiseFilterDamping);
}

float Tom::tick() noexcept
{
    if (ampEnv < silenceThreshold)
        return 0.0f;

    // The pitch starts 1.42 times the tuned frequency and falls with a 35 ms time constant.
    phase = advancePhase(phase, tunedFrequency * (1.0f + pitchEnv) / static_cast<float>(sampleRate));
    pitchEnv *= pitchCoef;

    const float drive = restingDrive + driveEnv;
    // The tanh of the drive is recomputed only while the drive is still moving.
    if (drive != shaperDrive)
    {
        shaperDrive = drive;
        tanhShaperDrive = fastTanh(drive);
    }
    const float wave = triangleShape(phase, drive, tanhShaperDrive);
    driveEnv *= driveCoef;

    const float n = noise != nullptr ? noise->next() : 0.0f;
    // The amplitude is read before it decays, so the first sample plays at full level.
    const float e = ampEnv;
    ampEnv *= ampCoef;
    noiseFilter.tick(n);

    const float y = fastTanh((wave * e + noiseFilter.band * noiseEnv * noiseMix) * vel * outputDrive);
    noiseEnv *= noiseCoef;
    return y;
}

void Tom::silence() noexcept
{
    ampEnv = 0.0f;
}
} // namespace vx
