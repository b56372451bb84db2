/*
 * Supplies the MIDI page's texts: a tooltip for each page control and the three lines that differ
 * between plugin and app. pageTooltip chooses by control, choosing several wordings by standalone.
 * Index-driven tips clamp the index into range first, so an index out of range names the nearest
 * instrument, sound or drag choice. pageLines returns one of two constant sets that live for the
 * program's life.
 */
#include "PageTexts.h"

#include "Instruments.h"

#include <algorithm>
#include <array>

namespace vxgeo
{
namespace
{
constexpr int numDragChoices = 8;

// Indexed by the drag-choice index 0..7 through at().
constexpr std::array<const char*, numDragChoices> dragChoiceTips {
    "WHAT'S PLAYING: the pattern playing now, or the whole chain when it has more than one; stopped: the chain",
    "PATTERN 1: the first pattern of group 1 (PATTERN PLAY key 1)",
    "PATTERN 2: the first pattern of group 2 (PATTERN PLAY key 2)",
    "PATTERN 3: the first pattern of group 3 (PATTERN PLAY key 3)",
    "PATTERN 4: the first pattern of BANK II (the fourth PATTERN PLAY key, EXT INST)",
    "ALL 4: ONE CLIP: patterns 1 to 4 one after the other, in one clip",
    "ALL 4: SEPARATE CLIPS: patterns 1 to 4 as four clips (a saved file holds all four in one)",
    "THE SELECTED TRACK: every measure of the selected track (TRACK 1-4), in order",
};

// Both sets hold the same three kinds of line in the same order, worded for a plugin in a DAW or
// for the app.
constexpr PageLines inDaw {
    "into your DAW. It gives you:",
    "Click MIDI again to close this page. Settings are saved with your session.",
    "In your DAW, turn on the plugin's extra outputs (2-11) and give each its own track.",
};
constexpr PageLines inStandalone {
    "to a folder or an app. It gives you:",
    "Click MIDI again to close this page. The app keeps your settings when you quit.",
    "In this app, outputs 2-11 play on channels 3-22 of your audio device, where it has them.",
};

// Clamps rather than failing, e.g. with 8 entries index 9 reads entry 7 and -1 reads entry 0.
template <typename T, std::size_t n> T at(const std::array<T, n>& table, int index) noexcept
{
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(n) - 1))];
}

std::string instrument(int i)
{
    return vx::instNames[std::clamp(i, 0, vx::numInstruments - 1)];
}

std::string sound(int i)
{
    return vx::auxNames[std::clamp(i, 0, vx::numSounds - 1)];
}

// Sound i's own output is the pair after the main one: output 2 for the bass drum, on the device's channels 3 and
// 4.
std::string ownOutput(int i, bool standalone)
{
    // Sound i uses output i + 2, on device channels 2 * output - 1 and 2 * output. E.g. i 9 gives
    // OUTPUT 11, channels 21-22, the end of the 3-22 range the texts name.
    const int output = std::clamp(i, 0, vx::numSounds - 1) + 2;
    if (standalone)
        return "channels " + std::to_string(2 * output - 1) + "-" + std::to_string(2 * output) +
               " of your audio device";
    return "OUTPUT " + std::to_string(output) + " in your DAW";
}
} // namespace

std::string pageTooltip(PageControl control, int index, bool standalone)
{
    switch (control)
    {
    case PageControl::receiveChannel:
        return "RECEIVE CHANNEL: the MIDI channel whose notes play the sounds and whose controllers turn the knobs; "
               "OMNI listens to all 16";
    case PageControl::sendChannel:
        return "SEND CHANNEL: the MIDI channel of the notes MIDI OUT sends and of the MIDI files";
    case PageControl::accentVelocity:
        return "ACCENT AT VELOCITY: a note played this hard or harder sounds accented";
    case PageControl::clock:
        return standalone ? "CLOCK: what runs the sequencer: its own TEMPO (INTERNAL) or MIDI clock from a MIDI input "
                            "device (MIDI CLOCK). The app has no DAW: on DAW it waits"
                          : "CLOCK: what runs the sequencer: its own TEMPO (INTERNAL), the DAW's transport (DAW) or "
                            "MIDI clock (MIDI CLOCK). TAPE SYNC steps through them too";
    case PageControl::midiOut:
        return standalone ? "MIDI OUT: every hit the machine plays also goes out as a note on the send channel, to the "
                            "MIDI output device chosen under Options (SHIFT + EXT INST too)"
                          : "MIDI OUT: every hit the machine plays also goes out as a note on the send channel, to the "
                            "track's MIDI output (SHIFT + EXT INST too)";
    case PageControl::ccControl:
        return "CC CONTROL: MIDI controllers on the receive channel turn the knobs, each knob its own controller";
    case PageControl::programChange:
        return "PROGRAM CHG: MIDI program changes 0-127 load preset slots 1-128";
    case PageControl::presetsRecallMidi:
        return "PRESETS RECALL MIDI: ON: loading a preset also takes its MIDI settings, clock source and tempo. OFF: "
               "they stay as they are";
    case PageControl::note:
        return instrument(index) + ": the MIDI note that plays it (< and > change it)";
    case PageControl::learn:
        return "LEARN: the next note you play becomes the " + instrument(index) +
               "'s note (PLAY while it waits; click again to stop)";
    case PageControl::dragChoice:
        return at(dragChoiceTips, index);
    case PageControl::resetNotes:
        return "RESET NOTES: every instrument back to its General MIDI drum note (36 Bass Drum ... 51 Ride)";
    case PageControl::saveMidiFile:
        return "SAVE MIDI FILE...: saves what the MIDI file holds (chosen above) wherever you like";
    case PageControl::allToOwnOutputs:
        return standalone ? "ALL TO OWN OUTPUTS: every sound on its own output; in this app outputs 2-11 play on "
                            "channels 3-22 of your audio device"
                          : "ALL TO OWN OUTPUTS: every sound on its own output (2-11); turn on the plugin's extra "
                            "outputs in your DAW to hear them";
    case PageControl::allToMain:
        return "ALL TO MAIN: every sound back into the main output, MAIN 1/2";
    case PageControl::presetsRecallOutputs:
        return "PRESETS RECALL OUTPUTS: ON: loading a preset also takes its outputs and mutes. OFF: they stay as you "
               "set them";
    case PageControl::output:
        return sound(index) + ": MAIN 1/2 plays it in the main mix; click for its own output, " +
               ownOutput(index, standalone);
    case PageControl::mute:
        return "MUTE: ON means the " + sound(index) + " plays; click to mute it (MUTED), again to hear it";
    }
    // Reached only for a value matching no case, which gets no tooltip.
    return "";
}

// standalone selects the app's wording, otherwise the DAW's.
const PageLines& pageLines(bool standalone) noexcept
{
    return standalone ? inStandalone : inDaw;
}
} // namespace vxgeo
