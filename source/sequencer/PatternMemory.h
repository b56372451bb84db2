#pragma once

#include "Pattern.h"
#include "PatternIndex.h"
#include "Track.h"

#include <array>
#include <atomic>

namespace vx
{
// The machine's musical content: 96 patterns, 8 tracks and the play chain. The panel and the loaders change it on
// the message thread while the audio thread plays it; nothing here takes a lock or allocates after construction.
// Indices outside the memory are ignored by the operations that write.
class PatternMemory
{
public:
    // The four tracks of a bank share this many measures.
    static constexpr int bankMeasures = Track::maxMeasures;

    PatternMemory() = default;
    PatternMemory(const PatternMemory&) = delete;
    PatternMemory& operator=(const PatternMemory&) = delete;

    void clearPattern(int index) noexcept;
    void copyPattern(int source, int target) noexcept;
    void clearTrack(int slot) noexcept;

    int availableMeasures(int bank) const noexcept;
    // Overwrites measure at when it lies inside the track, else appends. Refused (false) when the track is full or
    // the bank's budget is used up, so an overwrite is refused then too.
    bool writeMeasure(int slot, int at, int pattern, int bank) noexcept;
    // Opens a place at at (limited to 0..length) and writes pattern there; refused as writeMeasure is.
    bool insertMeasure(int slot, int at, int pattern, int bank) noexcept;
    void deleteMeasure(int slot, int at) noexcept;

    std::array<Pattern, numPatterns> patterns;
    std::array<Track, numTracks> tracks;
    // PTN PLAY plays chainStart, chainStart + 1, ... up to max(chainStart, chainEnd).
    std::atomic<int> chainStart { 0 };
    std::atomic<int> chainEnd { 0 };

private:
    bool mayAdd(int slot, int bank) const noexcept;
};
} // namespace vx
