/*
 * Checks the panel geometry tables against fixed values. keyRect covers the function keys,
 * stepRect covers the step keys, and anyKeyRect covers both under one index; an index out of range
 * gives an empty R. Lamps, knobs, displays and fixed areas are checked for size, for their place
 * relative to their keys, and for lying inside the design area.
 */
#include "Geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vxgeo
{
namespace
{
TEST(Geometry, KeyRectanglesOutsideTheFunctionKeysAreEmpty)
{
    // Index 23 is the first step key and 38 the last, so keyRect rejects both while anyKeyRect
    // gives them real rectangles; 39 is past the end of the combined range.
    for (int i : { -1, 23, 38, 1000 })
        EXPECT_EQ(keyRect(i), R {}) << i;
    for (int k : { -1, 16 })
        EXPECT_EQ(stepRect(k), R {}) << k;
    EXPECT_EQ(anyKeyRect(39), R {});
    EXPECT_EQ(keyRect(16), (R { 1153.0f, 621.0f, 66.0f, 68.0f }));
    EXPECT_EQ(anyKeyRect(23), (R { 202.5f, 874.0f, 61.0f, 74.0f }));
    EXPECT_EQ(anyKeyRect(38), (R { 1299.5f, 874.0f, 61.0f, 74.0f }));
}

TEST(Geometry, LampsSitInsideTheirKeysAndDropWhileHeld)
{
    for (int i = 0; i < numFunctionKeys; ++i)
    {
        const R lamp = functionLamp(i, false);
        // Keys 0, 1 and 16 carry no lamp, so they report no lamp and an empty rectangle.
        if (i == 0 || i == 1 || i == 16)
        {
            EXPECT_FALSE(hasLamp(i));
            EXPECT_EQ(lamp, R {}) << i;
            continue;
        }
        // Function key lamps are square, 15 units up to index 16 and 17 from index 17 on. A held
        // key shows its lamp 2 units lower.
        const float side = i < 17 ? 15.0f : 17.0f;
        EXPECT_EQ(lamp.w, side) << i;
        EXPECT_EQ(lamp.h, side) << i;
        EXPECT_FLOAT_EQ(lamp.centreX(), keyRect(i).centreX()) << i;
        EXPECT_FLOAT_EQ(lamp.centreY(), keyRect(i).centreY()) << i;
        EXPECT_EQ(functionLamp(i, true), lamp.moved(0.0f, 2.0f)) << i;
    }
    EXPECT_EQ(stepLamp(0, false), (R { 226.0f, 881.5f, 14.0f, 6.5f }));
    EXPECT_EQ(stepLamp(15, true), (R { 1323.0f, 883.5f, 14.0f, 6.5f }));
    EXPECT_EQ(stepLamp(16, false), R {});
    EXPECT_EQ(scaleLamp(1), (R { 206.5f, 763.9f, 9.0f, 9.0f }));
    EXPECT_EQ(scaleLamp(4), R {});
}

TEST(Geometry, KnobsNameDistinctParametersAndTwoAreBig)
{
    std::set<std::string> ids;
    int big = 0;
    for (const Knob& k : knobs)
    {
        ids.insert(std::string(k.id()));
        big += k.big ? 1 : 0;
        // The radius follows only the big flag: 43 for the two big knobs, 20.5 for every other.
        EXPECT_EQ(k.r, k.big ? 43.0f : 20.5f) << k.id();
    }
    EXPECT_EQ(ids.size(), knobs.size());
    EXPECT_EQ(big, 2);
    EXPECT_EQ(knobOf("bd_tune"), 0);
    EXPECT_EQ(knobOf("tempo"), 30);
    EXPECT_EQ(knobOf("volume"), 31);
    // The cymbals' tune has a display but no knob.
    EXPECT_EQ(knobOf("cc_tune"), -1);
    EXPECT_EQ(knobOf(""), -1);
}

TEST(Geometry, EverythingLiesOnThePanel)
{
    const R panel { 0.0f, 0.0f, designWidth, designHeight };
    // Edges are inclusive, so an area that touches the panel border still counts as inside.
    auto inside = [&](const R& r)
    { return r.x >= panel.x && r.y >= panel.y && r.right() <= panel.right() && r.bottom() <= panel.bottom(); };
    for (int i = 0; i < numKeys; ++i)
        EXPECT_TRUE(inside(anyKeyRect(i))) << i;
    for (const Knob& k : knobs)
        EXPECT_TRUE(inside({ k.cx - k.r, k.cy - k.r, 2 * k.r, 2 * k.r })) << k.id();
    for (const Mini& m : minis)
        EXPECT_TRUE(inside(m.rect()));
    for (const R& r : { screenWindow, ledArea, syncKeycap, outputKeycap, midiKeycap, midiPage })
        EXPECT_TRUE(inside(r));
    EXPECT_EQ(ledDigit(2), (R { 350.0f, 633.0f, 22.88f, 44.0f }));
    EXPECT_EQ(ledDigit(3), R {});
}
} // namespace
} // namespace vxgeo
