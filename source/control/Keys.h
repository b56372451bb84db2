#pragma once

namespace vx::keys
{
// The front panel's key numbers; the editor maps every click to one of them and hands it to
// HardwareControl::press.
inline constexpr int start = 0;
inline constexpr int stopContinue = 1;
inline constexpr int track1 = 2; // TRACK 1..4 are 2..5
inline constexpr int track4 = 5;
inline constexpr int patternGroup1 = 6; // PATTERN GROUP 1..3 are 6..8
inline constexpr int patternGroup3 = 8;
inline constexpr int extInst = 9; // also the fourth pattern key, "PATTERN 4"
inline constexpr int tempo = 10;
inline constexpr int back = 11;
inline constexpr int fwd = 12;
inline constexpr int availableMeas = 13;
inline constexpr int cycleGuide = 14;
inline constexpr int tapeSync = 15;
inline constexpr int enter = 16;
inline constexpr int lastStep = 17;
inline constexpr int scale = 18;
inline constexpr int shuffleFlam = 19;
inline constexpr int clear = 20;
inline constexpr int instrumentSelect = 21;
inline constexpr int shift = 22;
inline constexpr int step1 = 23; // step keys 1..16 are 23..38
inline constexpr int numStepKeys = 16;
inline constexpr int count = step1 + numStepKeys;

// The key number of step key 1..16.
constexpr int step(int number) noexcept
{
    return step1 + number - 1;
}
} // namespace vx::keys
