#pragma once

#include <array>

namespace vx
{
// The triangle shaper tanh(D·tri(phase))/tanh(D) for one fixed drive D, tabulated over the phase and read with
// linear interpolation: a few operations in place of a tanh and a division. The triangle's corners (phases 0 and
// 0.5) fall on table points, so no interval straddles one, and within an interval the shape bends so little that
// at 2^13 intervals and drives up to 1.7 the reading stays within 1e-7 of the exact shape, rounding included.
class ShaperTable
{
public:
    explicit ShaperTable(double drive);

    // phase in [0, 1); anything else (not a number included) reads the value at phase 0.
    float operator()(float phase) const noexcept
    {
        float x = phase * static_cast<float>(intervals);
        if (!(x >= 0.0f && x < static_cast<float>(intervals)))
            x = 0.0f;
        const int i = static_cast<int>(x);
        const float fraction = x - static_cast<float>(i);
        const float a = values[static_cast<std::size_t>(i)];
        const float b = values[static_cast<std::size_t>(i) + 1];
        return a + (b - a) * fraction;
    }

    static constexpr int intervals = 1 << 13;

private:
    std::array<float, intervals + 1> values {};
};
} // namespace vx
