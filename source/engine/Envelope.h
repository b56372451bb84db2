#pragma once

#include "Tanh.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace vx
{
// Per-sample multiplier of an exponential envelope with time constant tau seconds.
float timeConstantCoefficient(double tauSeconds, double sampleRate) noexcept;

// Per-sample multiplier of an envelope that falls by 60 dB in t seconds.
float sixtyDbCoefficient(double seconds, double sampleRate) noexcept;

// A voice is silent once its main envelope is below this.
inline constexpr float silenceThreshold = 1.0e-5f;

// One-pole smoother coefficient for a corner frequency, in single precision.
float onePoleCoefficient(float hz, double sampleRate) noexcept;

// s = x + (s - x)·c; returns the new state (the low-passed signal).
inline float onePoleStep(float& state, float x, float c) noexcept
{
    state = x + (state - x) * c;
    return state;
}

// std::max(x, 0.0f) without a branch, for signals whose sign is as good as random (a branch on it would be
// mispredicted every other sample). maxss(0, x) gives x unless 0 > x, just as std::max(x, 0.0f) does, not a number
// and -0 included.
inline float atLeastZero(float x) noexcept
{
#if defined(__SSE__) || defined(_M_X64)
    return _mm_cvtss_f32(_mm_max_ss(_mm_setzero_ps(), _mm_set_ss(x)));
#else
    return std::max(x, 0.0f);
#endif
}

// Triangle from a phase in [0, 1): +1 at 0, -1 at 0.5.
inline float triangle(float phase) noexcept
{
    return std::fabs(phase - 0.5f) * 4.0f - 1.0f;
}

// tanh(tri·D)/tanh(D): the caller passes tanh(D) precomputed.
inline float triangleShape(float phase, float drive, float tanhDrive) noexcept
{
    return fastTanh(triangle(phase) * drive) / tanhDrive;
}

// Pitched voices start their triangle here on every hit, so the wave starts from 0 and rises.
inline constexpr float triangleStartPhase = 0.75f;

// Frequency ratio of a tune in semitones, in single precision.
inline float semitoneRatio(float semitones) noexcept
{
    return std::pow(2.0f, semitones / 12.0f);
}

// Phase advance with wrap by subtracting the floor. Between 0 and 2 the floor is 0 or 1, and subtracting it
// directly gives the same result without the slow general floor.
inline float advancePhase(float phase, float increment) noexcept
{
    phase += increment;
    if (phase >= 0.0f && phase < 2.0f)
        return phase >= 1.0f ? phase - 1.0f : phase;
    return phase - std::floor(phase);
}
} // namespace vx
