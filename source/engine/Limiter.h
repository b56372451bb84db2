#pragma once

#include <cstdint>
#include <vector>

namespace vx
{
// Look-ahead peak limiter with a 0.966 ceiling: the gain is lowered ahead of a loud sample so the
// reduction is complete when that sample leaves the delay, then recovers with an 80 ms time constant.
class Limiter
{
public:
    static constexpr float ceiling = 0.966f;

    // Sizes and clears the delay; allocates, so it belongs to preparation only.
    void prepare(double sampleRate);

    int window() const noexcept { return windowSize; }
    // The output is the input of window - 1 samples earlier.
    int latency() const noexcept { return windowSize - 1; }

    // In place; right may be null for a mono bus. Does nothing before the first preparation.
    void process(float* left, float* right, int numSamples) noexcept;

private:
    std::int32_t windowSize = 0;
    std::int32_t position = 0;
    std::int32_t below = 0;   // entries of required below 1
    std::int32_t reduced = 0; // entries of smoothed below 1
    std::vector<float> delay;
    std::vector<float> required;
    std::vector<float> smoothed;
    double sum = 0.0;
    float gain = 1.0f;
    float release = 0.0f;

    float smallestRequired() const noexcept;
    // A quiet sample would change nothing but the delay and come out as it went in, w - 1 samples late.
    bool transparent() const noexcept;
    // Delays samples from index from on for as long as they stay at or below the ceiling; returns the index of the
    // first that does not.
    int passThrough(float* left, float* right, int from, int numSamples) noexcept;
    // The full step for samples from index from on, for as long as the limiter is not transparent; returns the index
    // of the first sample it left.
    int limit(float* left, float* right, int from, int numSamples) noexcept;
};
} // namespace vx
