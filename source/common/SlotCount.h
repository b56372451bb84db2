#pragma once

namespace vx
{
// The machine's preset slots, 0..399 inside, shown as 001..400; every slot has a factory preset.
inline constexpr int numPresetSlots = 400;
} // namespace vx
