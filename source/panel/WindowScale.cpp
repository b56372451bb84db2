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
} // namespace vxgeo
