/*
 * Edits, resets and copies a Pattern word by word through its atomics, and clamps stored settings
 * to the ranges playback can use. set touches one bit in a row's two masks. clear and copyFrom
 * store each word separately, so a reader may see a mix of old and new words.
 */
#include "Pattern.h"

#include <algorithm>

namespace vx
{
namespace
{
// Upper bounds for the clamped getters: 3 is the last scale, and 6 and 7 are SHUFFLE 7 and FLAM 8
// as 0-based indices.
constexpr int maxScale = 3;
constexpr int maxShuffle = 6;
constexpr int maxFlam = 7;
} // namespace

void Pattern::set(int row, int step, int value) noexcept
{
    if (row < 0 || row >= numRows || step < 0 || step >= maxSteps)
        return;
    // Bit s stands for step s; step has been checked to be below maxSteps, so the shift stays
    // inside the 32-bit word.
    const std::uint32_t bit = 1u << step;
    auto& rowMask = rows[static_cast<std::size_t>(row)];
    auto& strongMask = strong[static_cast<std::size_t>(row)];
    if (value <= stepOff)
    {
        rowMask.fetch_and(~bit);
        strongMask.fetch_and(~bit);
        return;
    }
    rowMask.fetch_or(bit);
    // A normal hit clears a strong bit left over from an earlier strong set, so setting a step to
    // 1 turns it back into a normal hit.
    if (value == stepStrong)
        strongMask.fetch_or(bit);
    else
        strongMask.fetch_and(~bit);
}

void Pattern::clear() noexcept
{
    for (int r = 0; r < numRows; ++r)
    {
        rows[static_cast<std::size_t>(r)].store(0);
        strong[static_cast<std::size_t>(r)].store(0);
    }
    flamSteps.store(0);
    // A cleared pattern plays all maxSteps steps, at scale 1/16 with no shuffle and the default
    // flam.
    lastStep.store(maxSteps);
    scale.store(0);
    shuffle.store(0);
    flam.store(defaultFlam);
}

void Pattern::copyFrom(const Pattern& source) noexcept
{
    for (int r = 0; r < numRows; ++r)
    {
        rows[static_cast<std::size_t>(r)].store(source.rows[static_cast<std::size_t>(r)].load());
        strong[static_cast<std::size_t>(r)].store(source.strong[static_cast<std::size_t>(r)].load());
    }
    flamSteps.store(source.flamSteps.load());
    lastStep.store(source.lastStep.load());
    scale.store(source.scale.load());
    shuffle.store(source.shuffle.load());
    flam.store(source.flam.load());
}

int Pattern::length() const noexcept
{
    // A stored 0 or negative lastStep plays one step, and 20 plays 16.
    return std::clamp<int>(lastStep.load(), 1, maxSteps);
}

int Pattern::scaleIndex() const noexcept
{
    return std::clamp<int>(scale.load(), 0, maxScale);
}

int Pattern::shuffleAmount() const noexcept
{
    return std::clamp<int>(shuffle.load(), 0, maxShuffle);
}

int Pattern::flamIndex() const noexcept
{
    return std::clamp<int>(flam.load(), 0, maxFlam);
}
} // namespace vx
