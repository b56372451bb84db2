#pragma once

namespace vxgeo
{
// How far one pixel of knob drag moves a parameter's normalised value: a full sweep takes about 222 pixels upward,
// 1111 with Shift held.
inline constexpr float dragPerPixel = 0.0045f;
inline constexpr float fineDragPerPixel = 0.0009f;
// Horizontal movement counts a quarter of vertical movement.
inline constexpr float horizontalDragWeight = 0.25f;
// A MIDI keycap press becomes a drag of the MIDI file beyond this distance in pixels.
inline constexpr int midiDragThreshold = 5;
// A wheel notch on a parameter without an interval.
inline constexpr float wheelStep = 0.01f;
inline constexpr float fineWheelStep = 0.002f;

// The normalised value of a knob dragged from (downX, downY), where it stood at downValue, to (x, y) in component
// pixels: upward and rightward movement raise it; clamped to 0..1.
float dragValue(float downValue, float downX, float downY, float x, float y, bool fine) noexcept;

// One wheel notch of a parameter in normalised units: its interval over its range when it has an interval (a
// semitone on the tunes, 0.1 BPM on the tempo), else the fixed steps.
float wheelStepOf(float interval, float start, float end, bool fine) noexcept;

// The notch's direction: the vertical delta, or the horizontal one when the vertical is exactly 0; +1 above 0,
// else -1 (so a wheel event without movement steps down).
int wheelDirection(float deltaY, float deltaX) noexcept;

// The screen's arrows: the slot before and after index, wrapping 1 <-> 400.
int previousSlot(int index) noexcept;
int nextSlot(int index) noexcept;
} // namespace vxgeo
