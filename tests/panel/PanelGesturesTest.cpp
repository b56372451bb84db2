#include "PanelGestures.h"
#include "NoteName.h"

#include <gtest/gtest.h>

namespace vxgeo
{
namespace
{
TEST(PanelGestures, KnobDragFollowsTheMouseWithTheFineFactor)
{
    const struct
    {
        float down, dx, dy;
        bool fine;
        float value;
    } cases[] = {
        { 0.2f, 0, -100, false, 0.65f },  // 100 pixels up
        { 0.2f, 0, -100, true, 0.29f },   // the same with Shift
        { 0.2f, 100, 0, false, 0.3125f }, // 100 pixels right count a quarter
        { 0.2f, 0, 100, false, 0.0f },    // clamped below
        { 0.9f, 0, -100, false, 1.0f },   // and above
        { 0.5f, -40, 10, false, 0.41f },  // left and down both lower it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(dragValue(c.down, 50, 50, 50 + c.dx, 50 + c.dy, c.fine), c.value, 1e-5f)
            << c.dx << ", " << c.dy << (c.fine ? " fine" : "");
}

TEST(PanelGestures, WheelStepsByTheIntervalOrFixedSteps)
{
    EXPECT_FLOAT_EQ(wheelStepOf(1.0f, -12.0f, 12.0f, false), 1.0f / 24.0f); // a semitone of a tune
    EXPECT_FLOAT_EQ(wheelStepOf(0.1f, 30.0f, 300.0f, true), 0.1f / 270.0f); // Shift changes nothing with an interval
    EXPECT_FLOAT_EQ(wheelStepOf(0.0f, 0.0f, 1.0f, false), 0.01f);
    EXPECT_FLOAT_EQ(wheelStepOf(0.0f, 0.0f, 1.0f, true), 0.002f);

    EXPECT_EQ(wheelDirection(0.5f, 0.0f), 1);
    EXPECT_EQ(wheelDirection(-0.5f, 0.9f), -1);
    EXPECT_EQ(wheelDirection(0.0f, 0.9f), 1);  // horizontal only when there is no vertical movement
    EXPECT_EQ(wheelDirection(0.0f, 0.0f), -1); // no movement at all steps down
}

TEST(PanelGestures, ArrowsWrapAroundTheSlots)
{
    EXPECT_EQ(previousSlot(0), 399);
    EXPECT_EQ(nextSlot(399), 0);
    EXPECT_EQ(previousSlot(7), 6);
    EXPECT_EQ(nextSlot(7), 8);
}

TEST(PanelGestures, NoteNames)
{
    EXPECT_EQ(vx::noteText(36), "36 C1");
    EXPECT_EQ(vx::noteText(60), "60 C3");
    EXPECT_EQ(vx::noteText(127), "127 G8");
    EXPECT_EQ(vx::noteText(0), "0 C-2");
    EXPECT_EQ(vx::noteText(49), "49 C#2");
}
} // namespace
} // namespace vxgeo
