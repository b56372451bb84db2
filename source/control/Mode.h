#pragma once

namespace vx
{
// The machine's operating modes, in the order the host project stores them.
enum class Mode : int
{
    ptnPlay = 0,
    stepWrite,
    tapWrite,
    trkPlay,
    trkWrite
};

inline constexpr int numModes = 5;

// The name the screen shows for a mode; a value outside the enumeration (a cast from bad data) reads as PTN PLAY.
const char* modeName(Mode mode) noexcept;

// The two modes in which the sequencer plays the current track instead of the pattern chain.
constexpr bool isTrackMode(Mode mode) noexcept
{
    return mode == Mode::trkPlay || mode == Mode::trkWrite;
}
} // namespace vx
