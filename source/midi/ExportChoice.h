#pragma once

#include "MidiSettings.h"
#include "PatternMemory.h"
#include "Sequencer.h"

#include <vector>

namespace vx
{
// What a MIDI-file export holds; the MIDI settings' drag2 keeps the user's choice.
namespace exportchoice
{
enum Choice : int
{
    playing = 0,  // the pattern playing, or the chain
    pattern1 = 1, // patterns 1 to 4: the first pattern of each group, where factory content puts its four
    pattern2 = 2,
    pattern3 = 3,
    pattern4 = 4,
    allOneClip = 5,       // the four one after the other in one clip
    allSeparateClips = 6, // the same clip here; a drag offers choices 1 to 4 as four files instead
    selectedTrack = 7
};
} // namespace exportchoice

// The choices as the MIDI settings page and the exporter's command line name them.
inline constexpr const char* exportChoiceLabels[MidiSettings::numExportChoices] = {
    "WHAT'S PLAYING",        "PATTERN 1",          "PATTERN 2", "PATTERN 3", "PATTERN 4", "ALL 4: ONE CLIP",
    "ALL 4: SEPARATE CLIPS", "THE SELECTED TRACK",
};

// The word a file name gives a choice ("playing", "pattern 1" ... "patterns 1-4", "track"); limited to 0..7.
const char* dragName(int choice) noexcept;

// What an export reads of the sequencer's play state and of the panel's selection.
struct PlayView
{
    bool playing = false;
    bool trackMode = false;
    int currentPattern = 0;
    int selectedTrack = 0; // the panel's track slot, track + 4 x trackBank
};

// The sequencer's play state as an export reads it, with the panel's selected track slot.
PlayView playViewOf(const Sequencer& sequencer, int selectedTrack) noexcept;

// The patterns a choice exports, in order. "What's playing" takes the pattern playing in pattern mode, or the chain
// when that pattern is part of a longer one; whatever finds nothing (stopped, track mode, an empty track) takes
// the chain. Any value outside 0..7 counts as "what's playing".
std::vector<int> exportedPatterns(const PatternMemory& memory, const PlayView& play, int choice);
} // namespace vx
