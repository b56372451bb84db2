/*
 * Maps each mode to its screen name; values outside the enumeration fall back to index 0.
 */
#include "Mode.h"

namespace vx
{
namespace
{
constexpr const char* modeNames[numModes] = { "PTN PLAY", "STEP WRITE", "TAP WRITE", "TRK PLAY", "TRK WRITE" };
}

const char* modeName(Mode mode) noexcept
{
    const int index = static_cast<int>(mode);
    return modeNames[index >= 0 && index < numModes ? index : 0];
}
} // namespace vx
