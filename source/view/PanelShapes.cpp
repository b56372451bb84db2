#include "PanelShapes.h"

#include <cmath>
#include <numbers>

namespace vx::view
{
namespace
{
constexpr float sweepDegrees = 300.0f; // from -150 to +150 degrees
constexpr float pointerStart = 0.38f;  // of the pointer's length, from the pivot
// Small knobs: the face's centre sits a little above the picture's centre of the knob.
constexpr float smallPivotLift = 0.146f;
constexpr float smallLength = 0.9f;
constexpr float bigLength = 0.955f;
constexpr float smallShadowWidth = 2.0f, smallFaceWidth = 1.7f;
constexpr float bigShadowWidth = 3.0f, bigFaceWidth = 2.55f;
// Pointing down, the pointer reaches further, following the knob's skirt on the picture.
constexpr float skirtReach = 0.16f;

// Segments a..g, each from one point to another of a cell 1 wide and 2 high.
struct CellSegment
{
    float u1, v1, u2, v2;
};
constexpr std::array<CellSegment, segmentsPerDigit> cellSegments { {
    { 0, 0, 1, 0 }, // a
    { 1, 0, 1, 1 }, // b
    { 1, 1, 1, 2 }, // c
    { 0, 2, 1, 2 }, // d
    { 0, 1, 0, 2 }, // e
    { 0, 0, 0, 1 }, // f
    { 0, 1, 1, 1 }, // g
} };
// The lit segments of each digit, bit 0 = a .. bit 6 = g.
constexpr std::array<unsigned, 10> digitSegments { 0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                                   0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111 };
constexpr float ledSlant = 0.1f;
constexpr float cellHalfHeight = 22.0f; // units per cell unit down the digit
constexpr float segmentInset = 3.146f;  // from a segment's end points to its tips
constexpr float segmentBevel = 2.86f;   // half the segment's width, and the length of its bevels

vxgeo::Point cellPoint(int digit, float u, float v) noexcept
{
    return { vxgeo::ledDigitX + vxgeo::ledDigitPitch * static_cast<float>(digit) + vxgeo::ledDigitWidth * u +
                 (vxgeo::ledDigitHeight - cellHalfHeight * v) * ledSlant,
             vxgeo::ledDigitY + cellHalfHeight * v };
}

std::array<vxgeo::Point, 6> hexagon(vxgeo::Point p1, vxgeo::Point p2) noexcept
{
    const float length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const float tx = (p2.x - p1.x) / length, ty = (p2.y - p1.y) / length;
    const float nx = -ty, ny = tx;
    const vxgeo::Point a { p1.x + segmentInset * tx, p1.y + segmentInset * ty };
    const vxgeo::Point b { p2.x - segmentInset * tx, p2.y - segmentInset * ty };
    const float bt = segmentBevel;
    return { { a,
               { a.x + bt * tx + bt * nx, a.y + bt * ty + bt * ny },
               { b.x - bt * tx + bt * nx, b.y - bt * ty + bt * ny },
               b,
               { b.x - bt * tx - bt * nx, b.y - bt * ty - bt * ny },
               { a.x + bt * tx - bt * nx, a.y + bt * ty - bt * ny } } };
}
} // namespace

KnobPointer knobPointer(const vxgeo::Knob& knob, float v) noexcept
{
    const float theta = (sweepDegrees * v - sweepDegrees / 2.0f) * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(theta), dy = -std::cos(theta);
    const vxgeo::Point pivot { knob.cx, knob.big ? knob.cy : knob.cy - smallPivotLift * knob.r };
    const float length = (knob.big ? bigLength : smallLength) * knob.r;
    const float reach = length + (dy > 0.0f ? skirtReach * knob.r * dy : 0.0f);
    const KnobPointer pointer { { pivot.x + pointerStart * length * dx, pivot.y + pointerStart * length * dy },
                                { pivot.x + reach * dx, pivot.y + reach * dy },
                                knob.big ? bigShadowWidth : smallShadowWidth,
                                knob.big ? bigFaceWidth : smallFaceWidth };
    return pointer;
}

std::array<LedSegment, numLedSegments> ledSegments(std::string_view text) noexcept
{
    std::array<LedSegment, numLedSegments> segments {};
    for (int d = 0; d < vxgeo::ledDigits; ++d)
    {
        const int index = static_cast<int>(text.size()) - vxgeo::ledDigits + d;
        const char c = index >= 0 ? text[static_cast<std::size_t>(index)] : ' ';
        const unsigned lit = c >= '0' && c <= '9' ? digitSegments[static_cast<std::size_t>(c - '0')] : 0u;
        for (int i = 0; i < segmentsPerDigit; ++i)
        {
            const auto& cs = cellSegments[static_cast<std::size_t>(i)];
            segments[static_cast<std::size_t>(d * segmentsPerDigit + i)] = {
                hexagon(cellPoint(d, cs.u1, cs.v1), cellPoint(d, cs.u2, cs.v2)), ((lit >> i) & 1u) != 0
            };
        }
    }
    return segments;
}
} // namespace vx::view
