/*
 * Names the MIDI status bytes, data limit and channel-mode controller numbers that the machine
 * reads and writes.
 */
#pragma once

#include <cstdint>

// The MIDI bytes the machine reads and writes.
namespace vx::midibyte
{
inline constexpr std::uint8_t noteOff = 0x80;
inline constexpr std::uint8_t noteOn = 0x90;
inline constexpr std::uint8_t controller = 0xB0;
inline constexpr std::uint8_t programChange = 0xC0;
inline constexpr std::uint8_t firstSystem = 0xF0;
inline constexpr std::uint8_t clock = 0xF8;
inline constexpr std::uint8_t start = 0xFA;
inline constexpr std::uint8_t continuePlaying = 0xFB;
inline constexpr std::uint8_t stop = 0xFC;
// A status byte splits in two: 0x93 & kindMask gives 0x90, a note-on, and 0x93 & channelMask gives
// 3.
inline constexpr std::uint8_t kindMask = 0xF0;
inline constexpr std::uint8_t channelMask = 0x0F;
inline constexpr std::uint8_t statusBit = 0x80;
inline constexpr int maxData = 127;
inline constexpr int allSoundOff = 120;
inline constexpr int allNotesOff = 123;
} // namespace vx::midibyte
