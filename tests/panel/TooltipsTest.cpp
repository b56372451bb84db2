/*
 * Checks the hover text that tooltip builds for each kind of control a Hit can name. The inputs
 * are the control's name, its shown value and whether the hit was found, and one table drives
 * every case.
 */
#include "Tooltips.h"

#include <gtest/gtest.h>

namespace vxgeo
{
namespace
{
TEST(Tooltips, EveryKindOfControl)
{
    // Each row holds the hit, the found flag passed to tooltip and the exact text expected. Some
    // rows expect an empty string.
    const struct
    {
        Hit hit;
        bool found;
        const char* text;
    } cases[] = {
        { { HitKind::knob, 0 }, true, "BD Tune: +1 st   (drag, shift = fine, double-click = default)" },
        { { HitKind::mini, 0 }, true, "BD Tune: +1 st   (drag up / down, double-click = 0)" },
        { { HitKind::knob, 0 }, false, "" },
        { { HitKind::mini, 3 }, false, "" },
        { { HitKind::key, 0 }, true, "START" },
        { { HitKind::key, 22 }, true, "SHIFT (or hold the computer's Shift key)" },
        { { HitKind::key, 23 }, true, "STEP 1   (SHIFT: 1, alt-click in STEP WRITE: flam)" },
        { { HitKind::key, 36 }, true, "STEP 14   (SHIFT: SAVE, alt-click in STEP WRITE: flam)" },
        { { HitKind::key, 38 }, true, "STEP 16   (SHIFT: LOAD (preset list), alt-click in STEP WRITE: flam)" },
        { { HitKind::key, 39 }, true, "" },
        { { HitKind::prevPreset, 0 }, true, "Previous preset" },
        { { HitKind::nextPreset, 0 }, true, "Next preset" },
        { { HitKind::screen, 0 }, true, "Presets 001-400: choose, save, rename, factory reset" },
        { { HitKind::outputKey, 0 }, true, "OUTPUT: send each sound to MAIN or to its own output, and mute sounds" },
        { {}, true, "" },
    };
    // Key 39, one past the last step key, and a default Hit both give an empty string even with
    // found set.
    for (const auto& c : cases)
        EXPECT_EQ(tooltip(c.hit, "BD Tune", "+1 st", c.found), c.text)
            << static_cast<int>(c.hit.kind) << " " << c.hit.index;
}

TEST(Tooltips, LongNamesAreCut)
{
    const std::string name(70, 'N');
    // A 70-character name is cut so that ": 5" starts at index 64, which leaves 64 characters of
    // the name.
    EXPECT_EQ(tooltip({ HitKind::knob, 1 }, name, "5", true).find(": 5"), 64u);
}
} // namespace
} // namespace vxgeo
