#pragma once

#include <cstdint>

namespace vx
{
// One control message from the audio thread to the message thread.
struct Ctl
{
    enum class Kind : std::int32_t
    {
        Cc = 0,      // a: controller number, b: controller value 0..127
        Program = 1, // a: program number, b: 0, stamped by the machine's queue (Machine::pushCtl)
        Learn = 2    // a: note number, b: instrument
    };

    Kind kind = Kind::Cc;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

static_assert(sizeof(Ctl) == 3 * sizeof(std::int32_t));
} // namespace vx
