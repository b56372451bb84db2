#pragma once

#include "PatternMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx
{
// The pattern and track memory as one little-endian byte string: a magic word, 96 pattern records of 104 bytes, then
// each track's length as a 16-bit count followed by that many measure bytes.
namespace blob
{
inline constexpr std::uint32_t magic = 0x56580001; // "VX", version 1
inline constexpr int patternRecordBytes = 104;
inline constexpr int trackHeaderBytes = 2;
inline constexpr std::size_t maxBytes =
    4 + numPatterns * patternRecordBytes + numTracks * (trackHeaderBytes + Track::maxMeasures);
} // namespace blob

std::vector<std::uint8_t> writePatternBlob(const PatternMemory& memory);

// Overwrites all 96 patterns and 8 tracks from the bytes, clamping every field into its range; bytes missing at the
// end read as the defaults of a cleared record. Returns false, changing nothing, when the bytes do not start with
// the magic word.
bool readPatternBlob(PatternMemory& memory, const std::uint8_t* bytes, std::size_t size) noexcept;
} // namespace vx
