/*
 * Finds the sound parameter a MIDI controller number moves by a linear scan of ccMap, and turns a
 * controller value into a parameter value from 0 to 1.
 */
#include "ControllerMap.h"

#include <algorithm>

namespace vx
{
namespace
{
constexpr int maxControllerValue = 127;
}

const char* ccParameter(int controller) noexcept
{
    const auto it = std::find_if(ccMap.begin(), ccMap.end(),
                                 [controller](const CcRecord& r) { return r.controller == controller; });
    return it == ccMap.end() ? nullptr : it->paramId;
}

float ccNormalised(int value) noexcept
{
    // For example 64 gives 64 / 127, about 0.504; -5 counts as 0 and 200 as 1.
    return static_cast<float>(std::clamp(value, 0, maxControllerValue)) / static_cast<float>(maxControllerValue);
}
} // namespace vx
