/*
 * Renders a clap from the shared noise source. trigger tunes the band-pass and restarts the
 * bursts, using the rate that prepare stored. Each tick restarts the burst envelope every spacing
 * samples until the fourth burst, which also opens the tail. It then saturates the band-passed
 * noise scaled by both envelopes. A vel of zero marks the voice idle, so a hit of level 0 stays
 * silent.
 */
#include "HandClap.h"

#include "Envelope.h"

#include "Tanh.h"

#include <cmath>

namespace vx
{
namespace
{
constexpr float bandCentreHz = 1150.0f;
constexpr float clapFilterDamping = 0.45454544f; // Q 2.2
constexpr double burstSeconds = 0.0045;
constexpr double burstSpacingSeconds = 0.0105;
constexpr double tailSeconds = 0.11;
constexpr float tailStart = 0.8f;
constexpr float tailMix = 0.55f;
constexpr float outputDrive = 3.0f;
} // namespace

void HandClap::prepare(double rate, Noise* source) noexcept
{
    sampleRate = rate;
    noise = source;
}

void HandClap::trigger(float level, const Knobs& knobs) noexcept
{
    vel = level;
    tune = knobs.tune[CP];
    clapFilter.set(svfCoefficient(sampleRate, bandCentreHz * semitoneRatio(tune)), clapFilterDamping);

    tailEnv = 0.0f;
    tailCoef = timeConstantCoefficient(tailSeconds, sampleRate);
    burstEnv = 1.0f;
    burstCoef = timeConstantCoefficient(burstSeconds, sampleRate);
    burstIndex = 0;
    count = 0;
    // 0.0105 × 48000 gives 504 samples. count is raised before the test, so the second burst
    // starts on tick 504.
    spacing = static_cast<std::int32_t>(burstSpacingSeconds * sampleRate);
}

float HandClap::tick() noexcept
{
    if (vel <= 0.0f)
        return 0.0f;

    ++count;
    if (count >= spacing && burstIndex < lastBurst)
    {
        ++burstIndex;
        count = 0;
        burstEnv = 1.0f;
        if (burstIndex == lastBurst)
            tailEnv = tailStart;
    }

    clapFilter.tick(noise != nullptr ? noise->next() : 0.0f);

    const float a = burstEnv + tailMix * tailEnv;
    burstEnv *= burstCoef;
    tailEnv *= tailCoef;

    // Only after the last burst can the falling envelopes end the hit.
    if (burstIndex == lastBurst && burstEnv < silenceThreshold && tailEnv < silenceThreshold)
    {
        vel = 0.0f;
        return 0.0f;
    }
    return fastTanh(a * clapFilter.band * vel * outputDrive);
}

void HandClap::silence() noexcept
{
    vel = 0.0f;
}
} // namespace vx
