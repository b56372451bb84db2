#pragma once

#include "Instruments.h"
#include "Knobs.h"
#include "Routing.h"
#include "SoundParams.h"

#include <array>
#include <cstdint>

namespace vx
{
// What the host's transport says at the start of a block; without a position: stopped at 0 and 120 BPM.
struct Transport
{
    bool hasPosition = false;
    bool playing = false;
    double ppq = 0.0;
    double bpm = 120.0;
};

// What a block starts from: its length, the host's transport, the sound parameters' plain values (indexed like
// the sound-parameter table) and where each sound goes.
struct BlockSetup
{
    int numSamples = 0;
    Transport transport;
    KnobValues knobs = defaultKnobValues();
    std::array<bool, numSounds> ownOutput {};
    std::array<bool, numSounds> muted {};
};

// The output channels of a block: main first, then each sound's own bus; a disabled bus has no channels.
inline constexpr int numBuses = 1 + numSounds;
using Buses = std::array<BusChannels, numBuses>;

// One outgoing three-byte MIDI message at a sample offset of the block.
struct MidiMessage
{
    int offset = 0;
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
};
} // namespace vx
