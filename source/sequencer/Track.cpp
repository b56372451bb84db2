/*
 * Clears and reads a track, clamping the stored length into 0..896, the measure index into storage
 * and each read pattern to lastPattern.
 */
#include "Track.h"

#include "PatternIndex.h"

#include <algorithm>

namespace vx
{
void Track::clear() noexcept
{
    for (auto& m : measures)
        m.store(0);
    length.store(0);
}

int Track::size() const noexcept
{
    return std::clamp<int>(length.load(), 0, maxMeasures);
}

int Track::patternAt(int m) const noexcept
{
    return std::min<int>(measures[static_cast<std::size_t>(std::clamp(m, 0, maxMeasures - 1))].load(), lastPattern);
}
} // namespace vx
