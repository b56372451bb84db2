#pragma once

#include <array>

namespace vx
{
// One MIDI controller that moves one sound parameter.
struct CcRecord
{
    int controller;
    const char* paramId;
};

inline constexpr int numCcRecords = 33;

extern const std::array<CcRecord, numCcRecords> ccMap;

// The parameter ID that a controller number moves, or nullptr for numbers outside the map.
const char* ccParameter(int controller) noexcept;

// A controller value 0..127 as the parameter's normalised value (out-of-range values are clamped first).
float ccNormalised(int value) noexcept;
} // namespace vx
