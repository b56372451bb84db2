#pragma once

#include <string>

// What the MIDI and OUTPUTS pages say of their controls: a tooltip for each, in the style of the panel's, and the
// lines that speak of the DAW, said for where the machine runs. The Standalone app has no DAW around it: its drags
// still write files, its outputs go to the audio device and its settings stay with the app.
namespace vxgeo
{
enum class PageControl
{
    receiveChannel,
    sendChannel,
    accentVelocity,
    clock,
    midiOut,
    ccControl,
    programChange,
    presetsRecallMidi,
    note,       // index: the instrument
    learn,      // index: the instrument
    dragChoice, // index: the export choice 0..7
    resetNotes,
    saveMidiFile,
    allToOwnOutputs,
    allToMain,
    presetsRecallOutputs,
    output, // index: the sound
    mute,   // index: the sound
};
inline constexpr int numPageControls = static_cast<int>(PageControl::mute) + 1;

// The tooltip of a control; index names the instrument, the export choice or the sound where the control has
// one per row, and is clamped to their range.
std::string pageTooltip(PageControl control, int index, bool standalone);

struct PageLines
{
    const char* dragTarget;   // under "DRAG THE MIDI FILE"
    const char* midiClosing;  // the MIDI page's last help line
    const char* outputsSetup; // the OUTPUTS page's first help line
};
const PageLines& pageLines(bool standalone) noexcept;
} // namespace vxgeo
