#pragma once

#include "SoundParams.h"

#include <array>
#include <span>
#include <string_view>

namespace vxgeo
{
// The instrument section's groups as the panel prints them: a title box over the knobs of one or two instruments.
struct InstrumentGroup
{
    std::string_view title;
    std::span<const vx::sp::SoundParam> knobs;

    bool holds(vx::sp::SoundParam p) const noexcept;
};

inline constexpr int numInstrumentGroups = 9;
extern const std::array<InstrumentGroup, numInstrumentGroups> instrumentGroups;
} // namespace vxgeo
