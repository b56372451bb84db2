#pragma once

#include "Geometry.h"

#include <array>
#include <string_view>

namespace vx::view
{
// A knob's pointer: a segment from the pivot outwards, stroked twice (a shadow, then the face).
struct KnobPointer
{
    vxgeo::Point from, to;
    float shadowWidth, faceWidth;
};

// The pointer of knob at normalised value v: -150 degrees at 0, straight up at 0.5, +150 degrees at 1, clockwise.
KnobPointer knobPointer(const vxgeo::Knob& knob, float v) noexcept;

// One segment of the LED: a hexagon, lit or ghosted.
struct LedSegment
{
    std::array<vxgeo::Point, 6> corners;
    bool lit;
};

inline constexpr int segmentsPerDigit = 7;
inline constexpr int numLedSegments = vxgeo::ledDigits * segmentsPerDigit;

// The three digits' segments for the LED's text: digit d shows character (length - 3 + d); a missing character or
// one that is not a digit leaves its digit blank.
std::array<LedSegment, numLedSegments> ledSegments(std::string_view text) noexcept;
} // namespace vx::view
