#pragma once

namespace vx
{
// Trapezoidal state-variable filter. The caller reads low, band or high after each tick; a trigger never clears
// the states. Its coefficients g (frequency, tan(π·fc/sr)) and k (damping, 1/Q) are set together, since every
// tick uses two values derived from both, worked out once when they are set.
class SVF
{
public:
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;

    void set(float g, float k) noexcept
    {
        frequency = g;
        damping = k;
        a1 = 1.0f / (1.0f + g * (g + k));
        ga1 = g * a1;
    }

    float g() const noexcept { return frequency; }
    float k() const noexcept { return damping; }

    void tick(float x) noexcept
    {
        const float bp = ga1 * (x - ic2eq) + a1 * ic1eq;
        const float lp = ic2eq + frequency * bp;
        high = x - damping * bp - lp;
        ic1eq = 2.0f * bp - ic1eq;
        ic2eq = 2.0f * lp - ic2eq;
        low = lp;
        band = bp;
    }

    bool operator==(const SVF&) const = default;

private:
    float frequency = 0.0f;
    float damping = 1.0f;
    float a1 = 1.0f;  // 1/(1 + g·(g + k))
    float ga1 = 0.0f; // g·a1
};

// g for a cutoff fc, limited to 0.45 of the rate so the filter stays stable at any rate.
float svfCoefficient(double sampleRate, double cutoffHz) noexcept;
} // namespace vx
