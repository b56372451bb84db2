#include "WindowScale.h"

#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace vxgeo
{
namespace
{
constexpr int percent = 100;
constexpr int designW = static_cast<int>(designWidth);
constexpr int designH = static_cast<int>(designHeight);
} // namespace

int clampScale(int p) noexcept
{
    return std::clamp(p, minScale, maxScale);
}

Size windowSize(int p) noexcept
{
    const int s = clampScale(p);
    return { s * designW / percent, s * designH / percent };
}

int scaleForWidth(int width) noexcept
{
    const float exact = static_cast<float>(width) * static_cast<float>(percent) / designWidth;
    return clampScale(static_cast<int>(std::lround(exact)));
}

Size fitWindow(Size room) noexcept
{
    // The height that the room's width allows at the aspect ratio, then the width of that height, which may round
    // one pixel past the room.
    int h = std::clamp(std::min(room.h, static_cast<int>(std::floor(room.w / aspectRatio))), minWindow.h, maxWindow.h);
    int w = static_cast<int>(std::lround(h * aspectRatio));
    if (w > room.w && h > minWindow.h)
        w = static_cast<int>(std::lround(--h * aspectRatio));
    return { std::clamp(w, minWindow.w, maxWindow.w), h };
}

Placement placePanel(Size window) noexcept
{
    if (std::abs(window.w - window.h * aspectRatio) <= 1.0)
        return { 0, 0, window.w, window.h };
    const Size panel = fitWindow(window);
    return { (window.w - panel.w) / 2, (window.h - panel.h) / 2, panel.w, panel.h };
}
} // namespace vxgeo
