#pragma once

#include <string>

namespace vx
{
// Pattern index = bank x 48 + group x 16 + key; track slot = track + 4 x bank.
inline constexpr int numBanks = 2;
inline constexpr int groupsPerBank = 3;
inline constexpr int patternsPerGroup = 16;
inline constexpr int patternsPerBank = groupsPerBank * patternsPerGroup;
inline constexpr int numPatterns = numBanks * patternsPerBank;
inline constexpr int lastPattern = numPatterns - 1;
inline constexpr int tracksPerBank = 4;
inline constexpr int numTracks = numBanks * tracksPerBank;

// The name the panel shows, group and key: "1-01" .. "3-16"; both banks share the names. An index outside the
// memory is limited to it.
std::string ptnName(int index);
} // namespace vx
