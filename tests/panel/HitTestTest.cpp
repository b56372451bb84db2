/*
 * Exercises hitTest, which takes a point in design units and whether the MIDI page is open, and
 * returns a Hit naming the control there. Also exercises toDesign, which scales component pixels
 * into those units. A knob answers within a circle 5 units beyond its radius, a key within its
 * rectangle grown by 2 (half-open), and a display 2 units beyond its window. Empty space, NaN and
 * far-off points give the empty Hit. With the MIDI page open, only the OUTPUT and MIDI keycaps
 * still answer.
 */
#include "HitTest.h"
#include "Geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vxgeo
{
namespace
{
// Renders a Hit as numbers, so a failing case prints what hitTest actually returned.
std::string describe(const Hit& h)
{
    return "kind " + std::to_string(static_cast<int>(h.kind)) + " index " + std::to_string(h.index);
}

struct Case
{
    float x, y;
    bool midiPage;
    Hit expected;
};

// The default Hit is the miss that every point outside a control must return.
constexpr Hit none {};
constexpr Hit knob(int i)
{
    return { HitKind::knob, i };
}
constexpr Hit key(int i)
{
    return { HitKind::key, i };
}
constexpr Hit only(HitKind kind)
{
    return { kind, 0 };
}

TEST(HitTest, BoundaryCases)
{
    // Most pairs of rows straddle one edge by a tenth of a unit, so a change in whether that edge
    // is open or closed fails a named case.
    const Case cases[] = {
        { 243.5f, 448.5f, false, knob(0) }, // exactly r + 5 below knob 0's centre
        { 243.5f, 448.6f, false, none },
        { 232.0f, 949.9f, false, key(23) }, // the bottom edge of step key 1's reach is open
        { 232.0f, 950.0f, false, none },
        { 200.5f, 900.0f, false, key(23) }, // its left edge is closed
        { 200.4f, 900.0f, false, none },
        { 920.0f, 230.0f, false, only(HitKind::prevPreset) },
        { 920.0f, 214.0f, false, only(HitKind::screen) }, // the arrow band is open at the top
        { 920.0f, 252.0f, false, only(HitKind::screen) },
        { 937.0f, 230.0f, false, only(HitKind::screen) },
        { 1320.0f, 251.9f, false, only(HitKind::nextPreset) },
        { 1303.0f, 230.0f, false, only(HitKind::screen) },
        { 1342.9f, 275.9f, false, only(HitKind::screen) },
        { 1343.0f, 230.0f, false, none },
        { 896.9f, 230.0f, false, none },
        { 96.0f, 619.0f, false, key(0) }, // START grown by 2
        { 95.9f, 619.0f, false, none },
        { 157.0f, 650.0f, false, none }, // START's right reach is open
        { 156.9f, 650.0f, false, key(0) },
        { 1043.0f, 54.0f, false, only(HitKind::syncKey) },
        { 1135.0f, 80.0f, false, none },
        { 1239.0f, 80.0f, false, none }, // between OUTPUT and MIDI
        { 1342.9f, 114.9f, false, only(HitKind::midiKey) },
        { 226.0f, 539.0f, false, { HitKind::mini, 0 } }, // the displays reach 2 beyond their windows
        { 225.9f, 539.0f, false, none },
        { 1010.0f, 550.0f, false, { HitKind::mini, 6 } },
        { 0.0f, 0.0f, false, none },
        { -5.0f, 2000.0f, false, none },
        { 1e9f, -1e9f, false, none },
        // The MIDI page leaves only the two keycaps that close it.
        { 1060.0f, 80.0f, true, none },
        { 243.5f, 423.0f, true, none },
        { 232.0f, 900.0f, true, none },
        { 920.0f, 230.0f, true, none },
        { 1300.0f, 80.0f, true, only(HitKind::midiKey) },
        { 1200.0f, 80.0f, true, only(HitKind::outputKey) },
        { 1343.0f, 80.0f, true, none },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTest(c.x, c.y, c.midiPage), c.expected) << "(" << c.x << ", " << c.y << ") page " << c.midiPage
                                                             << " gave " << describe(hitTest(c.x, c.y, c.midiPage));
}

// NaN fails every comparison, so it must not fall into any reach. Each coordinate is tried as NaN
// on its own.
TEST(HitTest, NotANumberHitsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(hitTest(nan, 400.0f, false), none);
    EXPECT_EQ(hitTest(400.0f, nan, false), none);
}

// Every knob is hit at its centre and on its reach circle, and not just outside it.
TEST(HitTest, EveryKnobAtItsCentreAndRim)
{
    const float directions[][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    for (int i = 0; i < numKnobs; ++i)
    {
        const Knob& k = knobs[i];
        EXPECT_EQ(hitTest(k.cx, k.cy, false), knob(i)) << k.id();
        for (const auto& d : directions)
        {
            // These offsets straddle the reach circle. For a small knob of radius 20.5, the points
            // lie 25.49 and 25.51 from the centre.
            const float in = k.r + 4.99f, out = k.r + 5.01f;
            EXPECT_EQ(hitTest(k.cx + d[0] * in, k.cy + d[1] * in, false), knob(i)) << k.id();
            // A point just outside is only checked not to hit this knob, because it may lie in a
            // neighbouring control's reach.
            EXPECT_NE(hitTest(k.cx + d[0] * out, k.cy + d[1] * out, false), knob(i)) << k.id();
        }
    }
}

// Every key is hit over its face and two units around it, half-open, and by no other control first.
TEST(HitTest, EveryKeyAtItsCentreAndEdges)
{
    for (int i = 0; i < numKeys; ++i)
    {
        const R r = anyKeyRect(i);
        ASSERT_GT(r.w, 0.0f) << i;
        const R reach = r.grown(2.0f);
        const float cx = r.centreX(), cy = r.centreY();
        EXPECT_EQ(hitTest(cx, cy, false), key(i)) << i;
        EXPECT_EQ(hitTest(reach.x, cy, false), key(i)) << i;
        EXPECT_EQ(hitTest(cx, reach.y, false), key(i)) << i;
        // The corner 0.01 short of the grown right and bottom edges is still a hit, while points
        // exactly on those edges are not: left and top are closed, right and bottom open.
        EXPECT_EQ(hitTest(reach.right() - 0.01f, reach.bottom() - 0.01f, false), key(i)) << i;
        EXPECT_NE(hitTest(reach.x - 0.01f, cy, false), key(i)) << i;
        EXPECT_NE(hitTest(reach.right(), cy, false), key(i)) << i;
        EXPECT_NE(hitTest(cx, reach.y - 0.01f, false), key(i)) << i;
        EXPECT_NE(hitTest(cx, reach.bottom(), false), key(i)) << i;
    }
}

TEST(HitTest, EveryOtherControlAtItsCentre)
{
    for (int i = 0; i < numMinis; ++i)
    {
        const R r = minis[i].rect();
        EXPECT_EQ(hitTest(r.centreX(), r.centreY(), false), (Hit { HitKind::mini, i })) << i;
    }
    EXPECT_EQ(hitTest(screenWindow.centreX(), screenWindow.centreY(), false), only(HitKind::screen));
    // The arrows are checked at their own x and y rather than at a rectangle's centre.
    EXPECT_EQ(hitTest(prevArrow.x, prevArrow.y, false), only(HitKind::prevPreset));
    EXPECT_EQ(hitTest(nextArrow.x, nextArrow.y, false), only(HitKind::nextPreset));
    EXPECT_EQ(hitTest(syncKeycap.centreX(), syncKeycap.centreY(), false), only(HitKind::syncKey));
    EXPECT_EQ(hitTest(outputKeycap.centreX(), outputKeycap.centreY(), false), only(HitKind::outputKey));
    EXPECT_EQ(hitTest(midiKeycap.centreX(), midiKeycap.centreY(), false), only(HitKind::midiKey));
    // The LED and the lamps between the keys are no controls.
    EXPECT_EQ(hitTest(ledArea.centreX(), ledArea.centreY(), false), none);
    EXPECT_EQ(hitTest(scaleLamp(0).centreX(), scaleLamp(0).centreY(), false), none);
}

TEST(HitTest, ComponentPixelsBecomeDesignUnits)
{
    // Width 727 doubles both coordinates, and width 2181 maps x 2181 to 1454, so both axes scale
    // by 1454 over the component width.
    const DesignPoint half = toDesign(100.0f, 50.0f, 727.0f);
    EXPECT_FLOAT_EQ(half.x, 200.0f);
    EXPECT_FLOAT_EQ(half.y, 100.0f);
    const DesignPoint big = toDesign(2181.0f, 0.0f, 2181.0f);
    EXPECT_FLOAT_EQ(big.x, 1454.0f);
    // A zero or negative width leaves the point unchanged rather than dividing by it.
    for (float width : { 0.0f, -10.0f })
    {
        const DesignPoint same = toDesign(12.0f, 34.0f, width);
        EXPECT_EQ(same.x, 12.0f);
        EXPECT_EQ(same.y, 34.0f);
    }
}
} // namespace
} // namespace vxgeo
