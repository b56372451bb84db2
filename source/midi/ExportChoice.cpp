/*
 * Turns an export choice into the ordered list of pattern numbers it exports, using the pattern
 * memory and a copy of the play state. The helper chain gives the fallback list: the patterns from
 * chainStart to chainEnd. Any branch that finds nothing ends on that list, so the result is never
 * empty.
 */
#include "ExportChoice.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vx
{
namespace
{
// Indexed by choice; choices 5 and 6 share one name.
constexpr std::array<const char*, MidiSettings::numExportChoices> dragNames {
    "playing", "pattern 1", "pattern 2", "pattern 3", "pattern 4", "patterns 1-4", "patterns 1-4", "track",
};
constexpr int numFourPatterns = 4;

std::vector<int> chain(const PatternMemory& memory)
{
    const int first = std::clamp(memory.chainStart.load(), 0, lastPattern);
    // An end before the start collapses to the start alone, so the chain holds at least one
    // pattern: start 5 and end 2 give {5}.
    const int last = std::max(first, std::clamp(memory.chainEnd.load(), 0, lastPattern));
    std::vector<int> list;
    for (int p = first; p <= last; ++p)
        list.push_back(p);
    return list;
}
} // namespace

const char* dragName(int choice) noexcept
{
    // Clamping keeps any choice inside the table's eight entries.
    return dragNames[static_cast<std::size_t>(std::clamp(choice, 0, MidiSettings::numExportChoices - 1))];
}

PlayView playViewOf(const Sequencer& sequencer, int selectedTrack) noexcept
{
    return { sequencer.playing.load(), sequencer.trackMode.load(), sequencer.currentPattern.load(), selectedTrack };
}

std::vector<int> exportedPatterns(const PatternMemory& memory, const PlayView& play, int choice)
{
    std::vector<int> list;
    switch (choice)
    {
    case exportchoice::selectedTrack:
    {
        const Track& track = memory.tracks[static_cast<std::size_t>(std::clamp(play.selectedTrack, 0, numTracks - 1))];
        for (int m = 0; m < track.size(); ++m)
            list.push_back(track.patternAt(m));
        break;
    }
    case exportchoice::pattern1:
    case exportchoice::pattern2:
    case exportchoice::pattern3:
    case exportchoice::pattern4:
        // Pattern 3, for example, gives patternsPerGroup × 2, the first pattern of the third
        // group.
        list.push_back(patternsPerGroup * (choice - exportchoice::pattern1));
        break;
    case exportchoice::allOneClip:
    case exportchoice::allSeparateClips:
        for (int k = 0; k < numFourPatterns; ++k)
            list.push_back(patternsPerGroup * k);
        break;
    default:
        // A stopped sequencer or track mode leaves the list empty here, which falls through to the
        // chain below.
        if (play.playing && !play.trackMode)
            list.push_back(std::clamp(play.currentPattern, 0, lastPattern));
        // Only choice 0 swaps to the chain, and only when a pattern is playing and the chain holds
        // more than one pattern. Other values that reach this branch keep the single pattern.
        if (auto whole = chain(memory); choice == exportchoice::playing && !list.empty() && whole.size() > 1)
            list = std::move(whole);
        break;
    }
    return list.empty() ? chain(memory) : list;
}
} // namespace vx
