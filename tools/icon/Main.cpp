// Prints where the icon's four step keys are in the panel picture, from the panel geometry, one key a line:
// the key with its recess as an ImageMagick crop geometry, then its lamp lens inside that crop as the two corners
// "x0,y0 x1,y1", all in the picture's pixels. tools/icon/render-icons.sh cuts the icon out of the picture with them.
#include "Geometry.h"

#include <cmath>
#include <cstdio>

namespace
{
// Around a step key the picture shows the dark recess it sits in, which frames the key in the icon; half the gap
// between two keys, so that no neighbour shows.
constexpr float recess = 5.0f;
constexpr int iconKeys = 4;

int pixels(float units)
{
    return static_cast<int>(std::lround(units * static_cast<float>(vxgeo::pixelsPerUnit)));
}
} // namespace

int main()
{
    for (int k = 0; k < iconKeys; ++k)
    {
        const vxgeo::R crop = vxgeo::stepRect(k).grown(recess);
        const vxgeo::R lamp = vxgeo::stepLamp(k, false).moved(-crop.x, -crop.y);
        std::printf("%dx%d+%d+%d %d,%d %d,%d\n", pixels(crop.w), pixels(crop.h), pixels(crop.x), pixels(crop.y),
                    pixels(lamp.x), pixels(lamp.y), pixels(lamp.right()), pixels(lamp.bottom()));
    }
    return 0;
}
