#pragma once

#include "Instruments.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vx
{
// The 34 sound parameters, declared once. Their order here is the order of the knob snapshot, of the raw-value
// cache and of the set that factory content resets; hostOrder below is the order the host lists them in.
namespace sp
{
enum SoundParam : int
{
    bdTune,
    bdLevel,
    bdAttack,
    bdDecay,
    sdTune,
    sdLevel,
    sdDecay,
    sdSnappy,
    ltTune,
    ltLevel,
    ltDecay,
    mtTune,
    mtLevel,
    mtDecay,
    htTune,
    htLevel,
    htDecay,
    rsLevel,
    cpLevel,
    rsTune,
    cpTune,
    hhTune,
    hhLevel,
    chDecay,
    ohDecay,
    ccLevel,
    rcLevel,
    ccTune,
    rcTune,
    totalAccent,
    tempo,
    volume,
    ccDecay,
    rcDecay,
    count
};

// Level and tune of each instrument; the two hi-hats share theirs.
inline constexpr SoundParam levelOf[numInstruments] = { bdLevel, sdLevel, ltLevel, mtLevel, htLevel, rsLevel,
                                                        cpLevel, hhLevel, hhLevel, ccLevel, rcLevel };
inline constexpr SoundParam tuneOf[numInstruments] = { bdTune, sdTune, ltTune, mtTune, htTune, rsTune,
                                                       cpTune, hhTune, hhTune, ccTune, rcTune };
} // namespace sp

// How a parameter's value reads as text; its range and interval come with it.
enum class TextKind
{
    tune,          // whole semitones, "+3 st"
    unit,          // percent, "75%"
    bassDrumDecay, // the knob's seconds, "0.42 s"
    cymbalDecay,   // the knob's seconds, "2.35 s"
    tempo          // "120.0 BPM"
};

// What the two decays in seconds read as: the knobs' own descriptions of their values 0..1 (the voices map them
// their own way).
inline float bassDrumDecaySeconds(float v) noexcept
{
    return 0.09f * std::pow(66.666664f, std::pow(v, 1.25f));
}

inline float cymbalDecaySeconds(float v) noexcept
{
    return 5.7f * v * v + 0.3f;
}

struct SoundParamSpec
{
    sp::SoundParam index;
    std::string_view id;
    std::string_view name;
    TextKind text;
    float min;
    float max;
    float interval; // 0: continuous
    float defaultValue;
    int controller; // the MIDI controller that moves it; noController when none does

    static constexpr int noController = -1;
};

namespace detail
{
inline constexpr float tuneRange = 24.0f;
inline constexpr float tempoMin = 37.0f;
inline constexpr float tempoMax = 290.0f;
inline constexpr float tempoStep = 0.1f;

constexpr SoundParamSpec tune(sp::SoundParam p, std::string_view id, std::string_view name, int cc)
{
    return { p, id, name, TextKind::tune, -tuneRange, tuneRange, 1.0f, 0.0f, cc };
}

constexpr SoundParamSpec unit(sp::SoundParam p, std::string_view id, std::string_view name, float def, int cc,
                              TextKind text = TextKind::unit)
{
    return { p, id, name, text, 0.0f, 1.0f, 0.0f, def, cc };
}
} // namespace detail

inline constexpr std::array<SoundParamSpec, sp::count> soundParamTable { {
    detail::tune(sp::bdTune, "bd_tune", "Bass Drum Tune", 20),
    detail::unit(sp::bdLevel, "bd_level", "Bass Drum Level", 0.75f, 21),
    detail::unit(sp::bdAttack, "bd_attack", "Bass Drum Attack", 0.5f, 22),
    detail::unit(sp::bdDecay, "bd_decay", "Bass Drum Decay", 0.45f, 23, TextKind::bassDrumDecay),
    detail::tune(sp::sdTune, "sd_tune", "Snare Drum Tune", 24),
    detail::unit(sp::sdLevel, "sd_level", "Snare Drum Level", 0.75f, 25),
    detail::unit(sp::sdDecay, "sd_decay", "Snare Drum Decay", 0.5f, 26),
    detail::unit(sp::sdSnappy, "sd_snappy", "Snare Drum Snappy", 0.5f, 27),
    detail::tune(sp::ltTune, "lt_tune", "Low Tom Tune", 28),
    detail::unit(sp::ltLevel, "lt_level", "Low Tom Level", 0.75f, 29),
    detail::unit(sp::ltDecay, "lt_decay", "Low Tom Decay", 0.5f, 30),
    detail::tune(sp::mtTune, "mt_tune", "Mid Tom Tune", 31),
    detail::unit(sp::mtLevel, "mt_level", "Mid Tom Level", 0.75f, 46),
    detail::unit(sp::mtDecay, "mt_decay", "Mid Tom Decay", 0.5f, 47),
    detail::tune(sp::htTune, "ht_tune", "Hi Tom Tune", 48),
    detail::unit(sp::htLevel, "ht_level", "Hi Tom Level", 0.75f, 49),
    detail::unit(sp::htDecay, "ht_decay", "Hi Tom Decay", 0.5f, 50),
    detail::unit(sp::rsLevel, "rs_level", "Rim Shot Level", 0.7f, 51),
    detail::unit(sp::cpLevel, "cp_level", "Hand Clap Level", 0.7f, 52),
    detail::tune(sp::rsTune, "rs_tune", "Rim Shot Tune", 53),
    detail::tune(sp::cpTune, "cp_tune", "Hand Clap Tune", 54),
    detail::tune(sp::hhTune, "hh_tune", "Hi-Hat Tune", 55),
    detail::unit(sp::hhLevel, "hh_level", "Hi-Hat Level", 0.7f, 56),
    detail::unit(sp::chDecay, "ch_decay", "Closed Hi-Hat Decay", 0.4f, 57),
    detail::unit(sp::ohDecay, "oh_decay", "Open Hi-Hat Decay", 0.5f, 58),
    detail::unit(sp::ccLevel, "cc_level", "Crash Level", 0.65f, 59),
    detail::unit(sp::rcLevel, "rc_level", "Ride Level", 0.65f, 60),
    detail::tune(sp::ccTune, "cc_tune", "Crash Tune", 61),
    detail::tune(sp::rcTune, "rc_tune", "Ride Tune", 62),
    detail::unit(sp::totalAccent, "total_accent", "Total Accent", 0.5f, 71),
    { sp::tempo, "tempo", "Tempo", TextKind::tempo, detail::tempoMin, detail::tempoMax, detail::tempoStep, 120.0f,
      SoundParamSpec::noController },
    detail::unit(sp::volume, "volume", "Volume", 0.7f, 7),
    detail::unit(sp::ccDecay, "cc_decay", "Crash Decay", 0.6f, 76, TextKind::cymbalDecay),
    detail::unit(sp::rcDecay, "rc_decay", "Ride Decay", 0.6f, 77, TextKind::cymbalDecay),
} };

// The order the host lists the sound parameters in: the two cymbal decays come before the global ones.
inline constexpr std::array<sp::SoundParam, sp::count> hostOrder = []
{
    std::array<sp::SoundParam, sp::count> order {};
    int n = 0;
    for (int k = 0; k <= sp::rcTune; ++k)
        order[static_cast<std::size_t>(n++)] = static_cast<sp::SoundParam>(k);
    for (auto k : { sp::ccDecay, sp::rcDecay, sp::totalAccent, sp::tempo, sp::volume })
        order[static_cast<std::size_t>(n++)] = k;
    return order;
}();

// A value for every sound parameter, indexed like the table.
using KnobValues = std::array<float, sp::count>;

constexpr KnobValues defaultKnobValues() noexcept
{
    KnobValues values {};
    for (const auto& p : soundParamTable)
        values[static_cast<std::size_t>(p.index)] = p.defaultValue;
    return values;
}

// The table's entry of a parameter ID, or nullptr when no sound parameter has it.
constexpr const SoundParamSpec* findSoundParam(std::string_view id) noexcept
{
    for (const auto& p : soundParamTable)
        if (p.id == id)
            return &p;
    return nullptr;
}

namespace detail
{
constexpr bool tableIsInOrder()
{
    for (int k = 0; k < sp::count; ++k)
        if (soundParamTable[static_cast<std::size_t>(k)].index != k)
            return false;
    return true;
}

constexpr bool idsAndControllersAreUnique()
{
    for (std::size_t a = 0; a < soundParamTable.size(); ++a)
        for (std::size_t b = a + 1; b < soundParamTable.size(); ++b)
            if (soundParamTable[a].id == soundParamTable[b].id ||
                (soundParamTable[a].controller != SoundParamSpec::noController &&
                 soundParamTable[a].controller == soundParamTable[b].controller))
                return false;
    return true;
}

constexpr bool hostOrderIsAPermutation()
{
    std::array<bool, sp::count> seen {};
    for (auto k : hostOrder)
    {
        if (seen[static_cast<std::size_t>(k)])
            return false;
        seen[static_cast<std::size_t>(k)] = true;
    }
    return true;
}

constexpr bool defaultsAreInRange()
{
    for (const auto& p : soundParamTable)
        if (!(p.min <= p.defaultValue && p.defaultValue <= p.max))
            return false;
    return true;
}
} // namespace detail

static_assert(detail::tableIsInOrder(), "each sound parameter sits at its own index");
static_assert(detail::idsAndControllersAreUnique());
static_assert(detail::hostOrderIsAPermutation());
static_assert(detail::defaultsAreInRange());
} // namespace vx
