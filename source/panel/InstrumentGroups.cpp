/*
 * Lists, for each title box the panel prints, the sound parameters whose knobs sit under it. The
 * accessibility list uses holds to give each knob its group, and the knobs' spans to give each
 * mini display its group.
 */
#include "InstrumentGroups.h"

#include <algorithm>

namespace vxgeo
{
namespace
{
namespace sp = vx::sp;

// These arrays have static storage, so the spans in instrumentGroups refer to them for the
// program's life.
constexpr std::array totalAccent { sp::totalAccent };
constexpr std::array bassDrum { sp::bdTune, sp::bdLevel, sp::bdAttack, sp::bdDecay };
constexpr std::array snareDrum { sp::sdTune, sp::sdLevel, sp::sdDecay, sp::sdSnappy };
constexpr std::array lowTom { sp::ltTune, sp::ltLevel, sp::ltDecay };
constexpr std::array midTom { sp::mtTune, sp::mtLevel, sp::mtDecay };
constexpr std::array hiTom { sp::htTune, sp::htLevel, sp::htDecay };
constexpr std::array rimShotHandClap { sp::rsLevel, sp::cpLevel, sp::rsTune, sp::cpTune };
constexpr std::array hiHat { sp::hhTune, sp::hhLevel, sp::chDecay, sp::ohDecay };
constexpr std::array cymbal { sp::ccLevel, sp::rcLevel, sp::ccDecay, sp::rcDecay };
} // namespace

// A linear search of the group's few parameters.
bool InstrumentGroup::holds(vx::sp::SoundParam p) const noexcept
{
    return std::find(knobs.begin(), knobs.end(), p) != knobs.end();
}

const std::array<InstrumentGroup, numInstrumentGroups> instrumentGroups { {
    { "TOTAL ACCENT", totalAccent },
    { "BASS DRUM", bassDrum },
    { "SNARE DRUM", snareDrum },
    { "LOW TOM", lowTom },
    { "MID TOM", midTom },
    { "HI TOM", hiTom },
    { "RIM SHOT HAND CLAP", rimShotHandClap },
    { "HI HAT", hiHat },
    { "CYMBAL", cymbal },
} };
} // namespace vxgeo
