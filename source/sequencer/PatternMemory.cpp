/*
 * Edits the pattern and track arrays, and any index outside them leaves the memory unchanged.
 * Every call that adds or writes a measure must first pass mayAdd. mayAdd checks the slot, the
 * track's own capacity and the measures left in the shared budget of the bank the caller names.
 * Measures are stored as clamped pattern bytes. A new measure is written before the track's length
 * grows, so the longer length never covers an unwritten entry.
 */
#include "PatternMemory.h"

#include <algorithm>

namespace vx
{
namespace
{
bool validPattern(int index) noexcept
{
    return index >= 0 && index < numPatterns;
}

bool validSlot(int slot) noexcept
{
    return slot >= 0 && slot < numTracks;
}

std::uint8_t measureByte(int pattern) noexcept
{
    // Clamping to 0..lastPattern (95) keeps every stored pattern number within a byte.
    return static_cast<std::uint8_t>(std::clamp(pattern, 0, lastPattern));
}
} // namespace

void PatternMemory::clearPattern(int index) noexcept
{
    if (validPattern(index))
        patterns[static_cast<std::size_t>(index)].clear();
}

void PatternMemory::copyPattern(int source, int target) noexcept
{
    if (validPattern(source) && validPattern(target))
        patterns[static_cast<std::size_t>(target)].copyFrom(patterns[static_cast<std::size_t>(source)]);
}

void PatternMemory::clearTrack(int slot) noexcept
{
    if (validSlot(slot))
        tracks[static_cast<std::size_t>(slot)].clear();
}

int PatternMemory::availableMeasures(int bank) const noexcept
{
    // Bank 1 gives first slot 4, so slots 4..7 are summed; a bank outside 0..1 is clamped first.
    const int first = std::clamp(bank, 0, numBanks - 1) * tracksPerBank;
    int used = 0;
    for (int s = first; s < first + tracksPerBank; ++s)
        used += tracks[static_cast<std::size_t>(s)].size();
    // The result is never negative, even if the bank's tracks hold more than the budget.
    return std::max(0, bankMeasures - used);
}

bool PatternMemory::mayAdd(int slot, int bank) const noexcept
{
    // The bank is taken from the caller, not derived from the slot.
    return validSlot(slot) && tracks[static_cast<std::size_t>(slot)].size() < Track::maxMeasures &&
           availableMeasures(bank) > 0;
}

bool PatternMemory::writeMeasure(int slot, int at, int pattern, int bank) noexcept
{
    if (!mayAdd(slot, bank))
        return false;
    auto& track = tracks[static_cast<std::size_t>(slot)];
    const int length = track.size();
    // A negative position counts as 0, and any position at or past the end appends.
    const int place = std::max(at, 0);
    // An overwrite does not grow the track, yet it is refused by mayAdd when the track or bank is
    // full.
    if (place < length)
    {
        track.measures[static_cast<std::size_t>(place)].store(measureByte(pattern));
        return true;
    }
    // The measure is stored before length + 1 makes it visible.
    track.measures[static_cast<std::size_t>(length)].store(measureByte(pattern));
    track.length.store(length + 1);
    return true;
}

bool PatternMemory::insertMeasure(int slot, int at, int pattern, int bank) noexcept
{
    if (!mayAdd(slot, bank))
        return false;
    auto& track = tracks[static_cast<std::size_t>(slot)];
    const int length = track.size();
    // Entries move from the end backwards, so each one is copied before it is overwritten. With
    // length 3 and place 1, entry 3 takes entry 2, then entry 2 takes entry 1.
    const int place = std::clamp(at, 0, length);
    for (int j = length; j > place; --j)
        track.measures[static_cast<std::size_t>(j)].store(track.measures[static_cast<std::size_t>(j - 1)].load());
    track.measures[static_cast<std::size_t>(place)].store(measureByte(pattern));
    track.length.store(length + 1);
    return true;
}

void PatternMemory::deleteMeasure(int slot, int at) noexcept
{
    if (!validSlot(slot))
        return;
    auto& track = tracks[static_cast<std::size_t>(slot)];
    const int length = track.size();
    if (at < 0 || at >= length)
        return;
    // Entries after at move down one place, and the now-duplicated last entry falls outside once
    // length shrinks.
    for (int j = at; j < length - 1; ++j)
        track.measures[static_cast<std::size_t>(j)].store(track.measures[static_cast<std::size_t>(j + 1)].load());
    track.length.store(length - 1);
}
} // namespace vx
