#pragma once

namespace vx
{
// Trapezoidal state-variable filter. The caller sets g and k and reads
// low, band or high after each tick; a trigger never clears the states.
struct SVF
{
    float g = 0.0f;
    float k = 1.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;

    void tick(float x) noexcept
    {
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float bp = g * a1 * (x - ic2eq) + a1 * ic1eq;
        const float lp = ic2eq + g * bp;
        high = x - k * bp - lp;
        ic1eq = 2.0f * bp - ic1eq;
        ic2eq = 2.0f * lp - ic2eq;
        low = lp;
        band = bp;
    }

    bool operator==(const SVF&) const = default;
};

// g for a cutoff fc, limited to 0.45 of the rate so the filter stays stable at any rate.
float svfCoefficient(double sampleRate, double cutoffHz) noexcept;
} // namespace vx
