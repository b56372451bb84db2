#pragma once

#include "Envelope.h"
#include "Knobs.h"
#include "Noise.h"
#include "Svf.h"

#include <limits>

namespace vx
{
// Low, mid or hi tom: a triangle with falling pitch through a tanh whose drive starts high
// on loud hits and relaxes within milliseconds, plus a burst of band-passed noise at six
// times the oscillator frequency, saturated together.
struct Tom
{
    // Until the first preparation every tom plays at this frequency.
    static constexpr float unpreparedFrequency = 100.0f;

    // LT, MT or HT; picks the knobs and the base frequency.
    explicit Tom(Instrument which) noexcept;

    // Base frequency of LT, MT or HT.
    static float baseFrequencyOf(Instrument which) noexcept;

    Instrument instrument;
    double sampleRate = 48000.0;
    float phase = triangleStartPhase;
    float ampEnv = 0.0f;
    float ampCoef = 0.0f;
    float pitchEnv = 0.0f;
    float pitchCoef = 0.0f;
    float noiseEnv = 0.0f;
    float noiseCoef = 0.0f;
    float driveEnv = 0.0f;
    float driveCoef = 0.0f;
    float vel = 0.0f;
    float baseFrequency = unpreparedFrequency;
    float tune = 0.0f;
    float decay = 0.5f;
    SVF noiseFilter;
    Noise* noise = nullptr;
    // base·2^(tune/12), fixed while a hit sounds.
    float tunedFrequency = unpreparedFrequency;
    // The shaper's drive and its tanh, recomputed only when the drive moves: it stops moving once the drive
    // envelope falls below the drive's rounding step, about a tenth of a second into a hit.
    float shaperDrive = std::numeric_limits<float>::quiet_NaN();
    float tanhShaperDrive = 0.0f;

    void prepare(double rate, Noise* source) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    float tick() noexcept;
    void silence() noexcept;
    // Ticking changes nothing and returns 0.
    bool resting() const noexcept { return ampEnv < silenceThreshold; }
};
} // namespace vx
