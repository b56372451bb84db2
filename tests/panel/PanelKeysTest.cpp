/*
 * Checks commandFor, which turns a keystroke on a focused control of a given Role into a
 * KeyCommand. Also checks the display step and display range used by knob keys and screen readers.
 * Buttons answer Space and Return; sliders answer the arrows, Page Up and Down, Home, End and
 * Delete. Alt with a digit reaches a step key from any role. Every other combination yields the
 * empty command, leaving the key to the host or desktop.
 */
#include "PanelKeys.h"

#include <gtest/gtest.h>

namespace vxgeo
{
namespace
{
using K = KeyCommand::Kind;

// Builds a Keystroke with its fields in the struct's order: key, digit, Shift, Ctrl, Alt.
Keystroke stroke(KeyName key, bool shift = false, bool ctrl = false, bool alt = false, int digit = 0)
{
    return { key, digit, shift, ctrl, alt };
}

// Alt is always set here, since only Alt with a digit selects a step key.
Keystroke altDigit(int digit, bool shift = false, bool ctrl = false)
{
    return stroke(KeyName::digit, shift, ctrl, true, digit);
}

TEST(PanelKeys, WhatEachKeyDoesOnEachKindOfControl)
{
    const struct
    {
        const char* name;
        Role role;
        Keystroke stroke;
        // As the cases show, a KeyCommand holds its kind, a turn amount, a step key index (-1 when
        // there is none), then the Shift and Ctrl flags.
        KeyCommand command;
    } cases[] = {
        { "Space presses a key", Role::button, stroke(KeyName::space), { K::press } },
        { "Return too", Role::button, stroke(KeyName::enter), { K::press } },
        { "Shift+Space: a Shift-click (SHIFT latches, TRACK enters TRK WRITE)",
          Role::button,
          stroke(KeyName::space, true),
          { K::press, 0, -1, true, false } },
        { "Ctrl+Space: a Ctrl-click (flam, chain)",
          Role::button,
          stroke(KeyName::space, false, true),
          { K::press, 0, -1, false, true } },
        { "Alt+Space stays the desktop's", Role::button, stroke(KeyName::space, false, false, true), {} },
        { "an arrow on a key", Role::button, stroke(KeyName::up), {} },
        { "Up turns a knob one step", Role::slider, stroke(KeyName::up), { K::turn, 1 } },
        { "Right too", Role::slider, stroke(KeyName::right), { K::turn, 1 } },
        { "Down one back", Role::slider, stroke(KeyName::down), { K::turn, -1 } },
        { "Left too", Role::slider, stroke(KeyName::left), { K::turn, -1 } },
        { "Page Up ten", Role::slider, stroke(KeyName::pageUp), { K::turn, largeTurn } },
        { "Page Down ten back", Role::slider, stroke(KeyName::pageDown), { K::turn, -largeTurn } },
        { "Home", Role::slider, stroke(KeyName::home), { K::toStart } },
        { "End", Role::slider, stroke(KeyName::end), { K::toEnd } },
        { "Delete: the default", Role::slider, stroke(KeyName::del), { K::toDefault } },
        { "Shift+Up turns as Up", Role::slider, stroke(KeyName::up, true), { K::turn, 1 } },
        { "Ctrl+Up stays the host's", Role::slider, stroke(KeyName::up, false, true), {} },
        { "Space on a knob", Role::slider, stroke(KeyName::space), {} },
        { "Alt+1 is step key 1 from anywhere", Role::slider, altDigit(1), { K::stepKey, 0, firstStepKey } },
        { "Alt+0 is step key 10", Role::button, altDigit(0), { K::stepKey, 0, firstStepKey + 9 } },
        { "Alt+Shift+3: SHIFT + step key 3 (the digit 3)",
          Role::text,
          altDigit(3, true),
          { K::stepKey, 0, firstStepKey + 2, true, false } },
        { "Alt+Ctrl+5: a Ctrl-click on step key 5",
          Role::button,
          altDigit(5, false, true),
          { K::stepKey, 0, firstStepKey + 4, false, true } },
        { "a digit alone stays the host's", Role::button, stroke(KeyName::digit, false, false, false, 1), {} },
        { "Ctrl+digit too", Role::button, stroke(KeyName::digit, false, true, false, 1), {} },
        { "any other key", Role::button, stroke(KeyName::other), {} },
    };
    // Digit d maps to firstStepKey + d - 1, with 0 standing for 10. So Alt+1 is the first step key
    // and Alt+0 the tenth, with Shift and Ctrl passed along as for a click.
    for (const auto& c : cases)
        EXPECT_EQ(commandFor(c.role, c.stroke), c.command) << c.name;
}

TEST(PanelKeys, AKnobStepIsOneStepOfItsDisplay)
{
    const auto step = [](vx::sp::SoundParam p) { return displayStep(vx::soundParamTable[p]); };
    // A step is one display unit over the display span. Tune runs -24 to 24, so 1/48; tempo runs
    // 37 to 290 BPM, so 1/253; percentages run 0 to 100, so 0.01.
    EXPECT_FLOAT_EQ(step(vx::sp::bdTune), 1.0f / 48.0f); // a semitone
    EXPECT_FLOAT_EQ(step(vx::sp::tempo), 1.0f / 253.0f); // a BPM
    EXPECT_FLOAT_EQ(step(vx::sp::bdLevel), 0.01f);       // 1 %
    EXPECT_FLOAT_EQ(step(vx::sp::bdDecay), 0.01f);       // the LED's percent, not the seconds shown
    EXPECT_FLOAT_EQ(step(vx::sp::ccDecay), 0.01f);

    // The same units for a screen reader that sets a knob: semitones, BPM, percent.
    const struct
    {
        vx::sp::SoundParam param;
        DisplayRange range;
    } ranges[] = { { vx::sp::bdTune, { -24, 24, 1 } },
                   { vx::sp::tempo, { 37, 290, 1 } },
                   { vx::sp::bdLevel, { 0, 100, 1 } },
                   { vx::sp::bdDecay, { 0, 100, 1 } } };
    for (const auto& r : ranges)
    {
        const auto got = displayRange(vx::soundParamTable[r.param]);
        EXPECT_EQ(got.min, r.range.min);
        EXPECT_EQ(got.max, r.range.max);
        EXPECT_EQ(got.step, r.range.step);
        // value maps a normalised position into display units, and normalised maps it back. For
        // tune, 0.25 gives -24 + 0.25 × 48 = -12, which returns to 0.25.
        EXPECT_FLOAT_EQ(got.normalised(got.value(0.25f)), 0.25f);
    }
    // 12 semitones is (12 + 24) / 48 = 0.75 of the tune span.
    EXPECT_FLOAT_EQ(displayRange(vx::soundParamTable[vx::sp::bdTune]).normalised(12.0f), 0.75f);
}
} // namespace
} // namespace vxgeo
