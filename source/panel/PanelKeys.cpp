#include "PanelKeys.h"

namespace vxgeo
{
namespace
{
constexpr int stepKeysOnTheNumberRow = 10; // 1..9, then 0 for step key 10
constexpr float percent = 0.01f;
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

float displayStep(const vx::SoundParamSpec& param) noexcept
{
    const float range = param.max - param.min;
    if (!(range > 0.0f))
        return percent;
    switch (param.text)
    {
    case vx::TextKind::tune:
        return param.interval / range;
    case vx::TextKind::tempo:
        return bpm / range;
    case vx::TextKind::unit:
    case vx::TextKind::bassDrumDecay:
    case vx::TextKind::cymbalDecay:
        break;
    }
    return percent;
}
} // namespace vxgeo
