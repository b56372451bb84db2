#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace factory
{
// A small fixed generator (SplitMix64), so that the table comes out the same on every machine and every run.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    // Seeds from a text with FNV-1a: a row's choices follow its name, not its place in the table.
    static Random of(std::string_view text)
    {
        constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
        constexpr std::uint64_t fnvPrime = 1099511628211ull;
        std::uint64_t h = fnvOffset;
        for (const char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * fnvPrime;
        return Random(h);
    }

    // The SplitMix64 step: a golden-ratio increment, then two multiply-xorshift rounds.
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n - 1 for n > 0.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // low .. high inclusive.
    int between(int low, int high) { return low + below(high - low + 1); }
    // low .. high on a grid of the given step, both ends included.
    double between(double low, double high, double step)
    {
        const int steps = static_cast<int>(std::lround((high - low) / step));
        return low + step * between(0, steps);
    }

    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::uint64_t state;
};
} // namespace factory
