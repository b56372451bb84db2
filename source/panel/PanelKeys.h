#pragma once

#include "Accessibility.h"
#include "SoundParams.h"

// What the computer's keyboard does on the panel: Space or Return presses the focused key as a click does, the
// arrows turn the focused knob one step of its display, Page Up and Page Down ten, Home and End to its ends, Delete
// to its default; Alt with the number row presses step keys 1..10 from wherever the focus is. Tab and Shift+Tab
// move the focus in reading order (the framework's own). Every other key goes on to the host.
namespace vxgeo
{
enum class KeyName
{
    other,
    space,
    enter,
    up,
    down,
    left,
    right,
    pageUp,
    pageDown,
    home,
    end,
    del,
    digit,
};

struct Keystroke
{
    KeyName key = KeyName::other;
    int digit = 0; // 0..9 for a digit
    bool shift = false, ctrl = false, alt = false;
};

struct KeyCommand
{
    enum class Kind
    {
        none,    // not the panel's: the host gets the key
        press,   // the focused control, as a click on it
        stepKey, // step key `key`, as a click on it
        turn,    // the focused knob by `amount` steps of its display
        toStart,
        toEnd,
        toDefault,
    };
    Kind kind = Kind::none;
    int amount = 0;
    int key = -1;
    bool shift = false; // SHIFT held with the press
    bool alt = false;   // Ctrl held with the press: a Ctrl-click (flam, chain)

    bool operator==(const KeyCommand&) const = default;
};

inline constexpr int largeTurn = 10;

// What a keystroke does on a focused control of the given role.
KeyCommand commandFor(Role role, const Keystroke& stroke) noexcept;

// A knob's value in the units its display steps in: semitones on the tunes, BPM on the tempo, percent of the range
// elsewhere; one step of each.
struct DisplayRange
{
    float min, max, step;

    // A value in these units as the parameter's normalised value, and back.
    float normalised(float value) const noexcept;
    float value(float normalisedValue) const noexcept;
};
DisplayRange displayRange(const vx::SoundParamSpec& param) noexcept;
// One step of a knob's display in normalised units.
float displayStep(const vx::SoundParamSpec& param) noexcept;
} // namespace vxgeo
