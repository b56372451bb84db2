/*
 * Maps a keystroke on a focused control to a KeyCommand, and gives each knob the display units its
 * keyboard steps move in. commandFor tries Alt with a digit first, so the number row reaches step
 * keys whatever role has the focus, then Space and Return on buttons, then the knob keys on
 * sliders. displayRange and displayStep turn a parameter's display step into a normalised step for
 * turn commands.
 */
#include "PanelKeys.h"

namespace vxgeo
{
namespace
{
constexpr int stepKeysOnTheNumberRow = 10; // 1..9, then 0 for step key 10
constexpr float percentOfRange = 100.0f;
constexpr float bpm = 1.0f;

KeyCommand turn(int amount) noexcept
{
    return { KeyCommand::Kind::turn, amount };
}

KeyCommand knobCommand(const Keystroke& s) noexcept
{
    using K = KeyCommand::Kind;
    switch (s.key)
    {
    case KeyName::up:
    case KeyName::right:
        return turn(1);
    case KeyName::down:
    case KeyName::left:
        return turn(-1);
    case KeyName::pageUp:
        return turn(largeTurn);
    case KeyName::pageDown:
        return turn(-largeTurn);
    case KeyName::home:
        return { K::toStart };
    case KeyName::end:
        return { K::toEnd };
    case KeyName::del:
        return { K::toDefault };
    default:
        return {};
    }
}
} // namespace

KeyCommand commandFor(Role role, const Keystroke& s) noexcept
{
    // Alt is the number row's own: it picks the step keys without a Ctrl-click's meaning.
    if (s.alt)
    {
        if (s.key != KeyName::digit || s.digit < 0 || s.digit > 9)
            return {};
        // Alt+1 gives step key firstStepKey and Alt+0 gives firstStepKey + 9, the tenth.
        const int number = s.digit == 0 ? stepKeysOnTheNumberRow : s.digit;
        return { KeyCommand::Kind::stepKey, 0, firstStepKey + number - 1, s.shift, s.ctrl };
    }
    if (role == Role::button && (s.key == KeyName::space || s.key == KeyName::enter))
        return { KeyCommand::Kind::press, 0, -1, s.shift, s.ctrl };
    // Ctrl with the arrows and the page keys stays the host's.
    if (role == Role::slider && !s.ctrl)
        return knobCommand(s);
    return {};
}

float DisplayRange::normalised(float v) const noexcept
{
    // A range whose max is not above min sends every value to 0 instead of dividing by zero.
    return max > min ? (v - min) / (max - min) : 0.0f;
}

float DisplayRange::value(float normalisedValue) const noexcept
{
    return min + normalisedValue * (max - min);
}

DisplayRange displayRange(const vx::SoundParamSpec& param) noexcept
{
    switch (param.text)
    {
    case vx::TextKind::tune:
        return { param.min, param.max, param.interval };
    case vx::TextKind::tempo:
        return { param.min, param.max, bpm };
    case vx::TextKind::unit:
    case vx::TextKind::bassDrumDecay:
    case vx::TextKind::cymbalDecay:
        break;
    }
    // Unit and decay knobs step in whole percent of a 0..100 range.
    return { 0.0f, percentOfRange, 1.0f };
}

float displayStep(const vx::SoundParamSpec& param) noexcept
{
    const auto r = displayRange(param);
    // The normalised position of min + step: for the percent range 0..100 a step of 1 gives 0.01.
    return r.normalised(r.min + r.step);
}
} // namespace vxgeo
