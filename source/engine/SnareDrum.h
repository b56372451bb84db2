#pragma once

#include "Envelope.h"
#include "Knobs.h"
#include "Noise.h"
#include "Svf.h"

namespace vx
{
// Instrument 1: two shaped triangles at 182 Hz and 331 Hz with a short upward pitch kick,
// plus filtered noise (the snappy part), saturated together. Snappy trades body for noise,
// lengthens every envelope and opens the noise filter.
struct SnareDrum
{
    double sampleRate = 48000.0;
    float phase1 = triangleStartPhase;
    float phase2 = triangleStartPhase;
    float toneEnv1 = 0.0f;
    float toneCoef1 = 0.0f;
    float toneEnv2 = 0.0f;
    float toneCoef2 = 0.0f;
    float noiseEnvA = 0.0f;
    float noiseCoefA = 0.0f;
    float noiseEnvB = 0.0f;
    float noiseCoefB = 0.0f;
    float pitchEnv = 0.0f;
    float pitchCoef = 0.0f;
    float vel = 0.0f;
    float tune = 0.0f;
    float decay = 0.5f;
    float snappy = 0.5f;
    SVF noiseFilter;
    SVF bodyFilter;
    Noise* noise = nullptr;
    // Fixed while a hit sounds: 2^(tune/12) and the snappy mix weights.
    float tuneRatio = 1.0f;
    float bodyWeight = 0.85f;
    float noiseWeight = 0.725f;
    // The oscillators' phase increments for the frequency ratio they were worked out for; once the pitch kick
    // has died away the ratio holds, and so do they.
    float incrementRatio = -1.0f;
    float increment1 = 0.0f;
    float increment2 = 0.0f;

    void prepare(double rate, Noise* source) noexcept;
    void trigger(float level, const Knobs& knobs) noexcept;
    float tick() noexcept;
    void silence() noexcept;
    // Ticking changes nothing and returns 0.
    bool resting() const noexcept { return toneEnv1 < silenceThreshold && noiseEnvA < silenceThreshold; }
};
} // namespace vx
