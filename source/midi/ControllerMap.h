#pragma once

#include "SoundParams.h"

#include <array>

namespace vx
{
// One MIDI controller that moves one sound parameter.
struct CcRecord
{
    int controller;
    const char* paramId;
};

// Every sound parameter with a controller, in the order the host lists the parameters.
inline constexpr int numCcRecords = []
{
    int n = 0;
    for (const auto& p : soundParamTable)
        n += p.controller != SoundParamSpec::noController ? 1 : 0;
    return n;
}();

inline constexpr std::array<CcRecord, numCcRecords> ccMap = []
{
    std::array<CcRecord, numCcRecords> map {};
    std::size_t n = 0;
    for (const auto k : hostOrder)
        if (const auto& p = soundParamTable[static_cast<std::size_t>(k)]; p.controller != SoundParamSpec::noController)
            map[n++] = { p.controller, p.id.data() };
    return map;
}();

// The parameter ID that a controller number moves, or nullptr for numbers outside the map.
const char* ccParameter(int controller) noexcept;

// A controller value 0..127 as the parameter's normalised value (out-of-range values are clamped first).
float ccNormalised(int value) noexcept;
} // namespace vx
