#include "WindowScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace vxgeo
{
namespace
{
TEST(WindowScale, SizesAtTheStoredScale)
{
    const struct
    {
        int scale;
        Size size;
    } cases[] = {
        { 75, { 1090, 871 } },   { 150, { 2181, 1743 } },     { 40, { 581, 464 } },
        { 100, { 1454, 1162 } }, { 20, { 581, 464 } },        { -5, { 581, 464 } },
        { 151, { 2181, 1743 } }, { INT_MAX, { 2181, 1743 } }, { INT_MIN, { 581, 464 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowSize(c.scale), c.size) << c.scale;
    EXPECT_EQ(windowSize(minScale), minWindow);
    EXPECT_EQ(windowSize(maxScale), maxWindow);
}

TEST(WindowScale, ScaleOfAResizedWindow)
{
    const struct
    {
        int width, scale;
    } cases[] = {
        { 1454, 100 }, { 1090, 75 }, { 2181, 150 }, { 581, 40 }, { 3000, 150 },
        { 100, 40 },   { 0, 40 },    { -1, 40 },    { 734, 50 }, { 741, 51 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleForWidth(c.width), c.scale) << c.width;
    // Every scale survives a round trip through the window's width.
    for (int s = minScale; s <= maxScale; ++s)
        EXPECT_EQ(scaleForWidth(windowSize(s).w), s) << s;
}

TEST(WindowScale, TheLargestWindowThatFitsTheRoomKeepsTheAspectRatio)
{
    const struct
    {
        Size room, window;
    } cases[] = {
        { { 3840, 2160 }, maxWindow },      // a large display: 150 % at most
        { { 1400, 1100 }, { 1376, 1100 } }, // a small display: the height decides
        { { 1000, 2000 }, { 1000, 799 } },  // a tall room: the width decides
        { { 1090, 871 }, { 1090, 871 } },   // the default window, exactly
        { { 1089, 871 }, { 1089, 870 } },   // one pixel narrower: one pixel lower
        { { 400, 300 }, minWindow },        // smaller than 40 %: 40 % all the same
        { { 0, -10 }, minWindow },
    };
    for (const auto& c : cases)
    {
        const Size w = fitWindow(c.room);
        EXPECT_EQ(w, c.window) << c.room.w << " x " << c.room.h;
        EXPECT_NEAR(static_cast<double>(w.w) / w.h, aspectRatio, 0.002) << c.room.w << " x " << c.room.h;
    }
}

TEST(WindowScale, APanelInAWindowOfAnyShape)
{
    // Every window of a scale, and a corner-dragged one rounded the other way, is all panel.
    for (int s = minScale; s <= maxScale; ++s)
    {
        const Size w = windowSize(s);
        EXPECT_EQ(placePanel(w), (Placement { 0, 0, w.w, w.h })) << s;
    }
    EXPECT_EQ(placePanel({ 1154, 923 }), (Placement { 0, 0, 1154, 923 }));
    // A host's own idea of the size: the panel as large as fits, centred.
    EXPECT_EQ(placePanel({ 1400, 966 }), (Placement { 95, 0, 1209, 966 }));
    EXPECT_EQ(placePanel({ 1090, 1000 }), (Placement { 0, 64, 1090, 871 }));
}
} // namespace
} // namespace vxgeo
