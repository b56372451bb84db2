#pragma once

// The window's size: the design size times the scale, in percent, that the processor keeps with the session.
namespace vxgeo
{
inline constexpr int minScale = 40;
inline constexpr int maxScale = 150;
inline constexpr int defaultScale = 75;

struct Size
{
    int w, h;
    constexpr bool operator==(const Size&) const = default;
};

int clampScale(int percent) noexcept;
// The window at a scale, clamped to 40..150 first: 75 gives 1090 x 871.
Size windowSize(int percent) noexcept;
// The scale a window of that width shows, rounded to the nearest percent and clamped: 1090 gives 75.
int scaleForWidth(int width) noexcept;

// The host may resize the window between these, keeping the design's aspect ratio.
inline constexpr Size minWindow { 581, 464 };
inline constexpr Size maxWindow { 2181, 1743 };
inline constexpr double aspectRatio = 1454.0 / 1162.0;

// The largest window at the design's aspect ratio that fits into room (the space a display leaves it), within
// minWindow and maxWindow: a room smaller than minWindow still gets minWindow, a panel being no use any smaller.
Size fitWindow(Size room) noexcept;

// Where the panel sits in a window of any size, which a host may set without asking: the whole window when its
// sides keep the aspect ratio to within a pixel, else the largest panel that fits (fitWindow), centred.
struct Placement
{
    int x, y, w, h;
    constexpr bool operator==(const Placement&) const = default;
};
Placement placePanel(Size window) noexcept;
} // namespace vxgeo
