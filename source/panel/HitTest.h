#pragma once

namespace vxgeo
{
// What a point on the panel hits. Kinds prevPreset, nextPreset, screen, midiKey, outputKey and syncKey carry index
// 0; none carries -1.
enum class HitKind : int
{
    none = 0,
    knob = 1, // index: knob number 0..31
    key = 2,  // index: key number 0..38
    prevPreset = 3,
    nextPreset = 4,
    screen = 5,
    midiKey = 6,
    mini = 7, // index: mini display 0..9
    outputKey = 8,
    syncKey = 9,
};

struct Hit
{
    HitKind kind = HitKind::none;
    int index = -1;

    constexpr bool operator==(const Hit&) const = default;
};

// A point in component pixels in design units, for a component of that width (unchanged when the width is not
// above 0).
struct DesignPoint
{
    float x, y;
};
DesignPoint toDesign(float px, float py, float componentWidth) noexcept;

// The one hit test of the panel, for a point in design units. While the MIDI page is open it covers the panel and
// only the MIDI and OUTPUT keycaps beside it can be hit.
Hit hitTest(float x, float y, bool midiPageOpen) noexcept;
} // namespace vxgeo
