#pragma once

#include <cstdint>

namespace vx
{
// One timed trigger inside a block.
struct Ev
{
    std::int32_t pos = 0;  // sample offset inside the block
    std::int32_t inst = 0; // instrument 0..10
    float vel = 0.0f;      // level handed to the voice's trigger
    float gain = -1.0f;    // output gain of the hit; negative: derive it from vel
};

inline constexpr int maxEventsPerBlock = 512;
} // namespace vx
