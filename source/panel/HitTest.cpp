/*
 * Maps a point in design units to the control under it. hitTest asks the knobs, keys, screen,
 * keycaps and mini displays in that order and returns the first hit, so where widened areas
 * overlap the earlier finder wins. Within one finder the lowest index wins. Knobs are hit within a
 * circle, the rest within rectangles widened by a small reach.
 */
#include "HitTest.h"

#include "Geometry.h"

#include <cmath>

namespace vxgeo
{
namespace
{
// Every control is a little easier to hit than it looks.
constexpr float knobReach = 5.0f;
constexpr float keyReach = 2.0f;
constexpr float miniReach = 2.0f;

// Inside the face's circle widened by knobReach, e.g. within 25.5 units of a small knob's centre.
Hit knobAt(float x, float y) noexcept
{
    for (int i = 0; i < numKnobs; ++i)
        if (std::hypot(x - knobs[i].cx, y - knobs[i].cy) <= knobs[i].r + knobReach)
            return { HitKind::knob, i };
    return {};
}

Hit keyAt(float x, float y) noexcept
{
    for (int i = 0; i < numKeys; ++i)
    {
        const R r = anyKeyRect(i);
        // Empty rectangles are skipped, and widening by the reach would otherwise give them a
        // 4-unit square.
        if (r.w > 0.0f && r.grown(keyReach).contains(x, y))
            return { HitKind::key, i };
    }
    return {};
}

Hit screenAt(float x, float y) noexcept
{
    if (!screenWindow.contains(x, y))
        return {};
    // The arrows' bands are open intervals in y.
    const bool inArrowBand = y > prevArrowBand.y && y < prevArrowBand.bottom();
    // A point on a band's top or bottom edge, or at its inner x limit, falls to the screen.
    if (inArrowBand && x < prevArrowBand.right())
        return { HitKind::prevPreset, 0 };
    if (inArrowBand && x > nextArrowBand.x)
        return { HitKind::nextPreset, 0 };
    return { HitKind::screen, 0 };
}

Hit keycapAt(float x, float y) noexcept
{
    if (midiKeycap.contains(x, y))
        return { HitKind::midiKey, 0 };
    if (outputKeycap.contains(x, y))
        return { HitKind::outputKey, 0 };
    if (syncKeycap.contains(x, y))
        return { HitKind::syncKey, 0 };
    return {};
}

Hit miniAt(float x, float y) noexcept
{
    for (int i = 0; i < numMinis; ++i)
        if (minis[i].rect().grown(miniReach).contains(x, y))
            return { HitKind::mini, i };
    return {};
}
} // namespace

DesignPoint toDesign(float px, float py, float componentWidth) noexcept
{
    // The negated test also sends a NaN width to the unchanged branch.
    if (!(componentWidth > 0.0f))
        return { px, py };
    // E.g. a 727-pixel-wide component gives k 2, so (100, 50) becomes (200, 100).
    const float k = designWidth / componentWidth;
    return { px * k, py * k };
}

Hit hitTest(float x, float y, bool midiPageOpen) noexcept
{
    if (midiPageOpen)
    {
        const Hit cap = keycapAt(x, y);
        // SYNC's keycap is covered by the page, so a hit on it counts as none.
        return cap.kind == HitKind::syncKey ? Hit {} : cap;
    }
    for (auto find : { knobAt, keyAt, screenAt, keycapAt, miniAt })
        if (const Hit hit = find(x, y); hit.kind != HitKind::none)
            return hit;
    return {};
}
} // namespace vxgeo
