#pragma once

#include "Instruments.h"

#include <array>

namespace vx
{
// One bus's channels for the current block; right is null on a mono bus.
struct BusChannels
{
    float* left = nullptr;
    float* right = nullptr;
};

// Where one sound goes in the current block. A sound plays on its own bus when that bus's channels
// are given, so a sound whose own bus the host has disabled stays audible on the main bus.
struct SoundRoute
{
    bool muted = false;
    BusChannels own;

    bool routedOwn() const noexcept { return own.left != nullptr; }
};

using Routing = std::array<SoundRoute, numSounds>;
} // namespace vx
