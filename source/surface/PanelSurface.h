#pragma once

#include "HardwareControl.h"
#include "Instruments.h"
#include "PanelSnapshot.h"
#include "PresetMenu.h"
#include "SoundParams.h"

#include <array>
#include <functional>
#include <string>

namespace vx
{
// The host's parameters that the panel plays, numbered: the sound parameters in table order (so a knob's
// vx::sp index is its number), then each sound's output switch, then its mute switch.
namespace param
{
inline constexpr int count = sp::count + 2 * numSounds;
constexpr int output(int sound) noexcept
{
    return sp::count + sound;
}
constexpr int mute(int sound) noexcept
{
    return sp::count + numSounds + sound;
}
} // namespace param

// What a parameter is, as the host shows it; it does not change while the instrument lives.
struct ParamInfo
{
    std::string name; // the host's name of it
    float start = 0.0f, end = 1.0f;
    float interval = 0.0f;     // the step of its plain value, 0 when continuous
    float defaultValue = 0.0f; // normalised 0..1
};

// The MIDI and OUTPUTS pages' settings as the machine holds them now.
struct MidiPageSettings
{
    int receiveChannel = 0; // 0 receives on every channel, else 1..16
    int sendChannel = 10;
    int accentVelocity = 100;
    int clock = 0; // the sequencer's clock: 0 its own, 1 the DAW, 2 MIDI clock
    bool midiOut = false, ccControl = true, programChange = true;
    bool presetsRecallMidi = false, presetsRecallOutputs = false;
    int learning = -1;  // the instrument whose note the next incoming note sets, -1 none
    int dragChoice = 0; // the export choice a drag and a saved file write
    std::array<int, numInstruments> notes {};

    bool operator==(const MidiPageSettings&) const = default;
};

// One setting of MidiPageSettings, for setMidiSetting; the switches take 0 and 1.
enum class MidiSetting
{
    receiveChannel,
    sendChannel,
    accentVelocity,
    clock,
    midiOut,
    ccControl,
    programChange,
    presetsRecallMidi,
    presetsRecallOutputs,
    learning,
    dragChoice
};

// What follows each tick of the instrument's 33 ms timer on the message thread.
struct TickListener
{
    virtual ~TickListener() = default;
    virtual void afterTick() = 0;
};

// Everything the panel needs from the instrument and nothing else: what it reads to draw, the commands it sends, the
// tick it follows and the dialogs the front-panel keys open. A panel, a keyboard or a screen reader that play the
// machine all go through it, so whatever is done to the machine from the window passes here as one call (a history
// of edits can wrap it), and a test can stand a fake in for the instrument.
//
// Plain types throughout: texts are UTF-8 and files are full paths in UTF-8, so that what reads the surface without
// drawing (a test, an accessibility model) needs no framework. Message thread only.
class PanelSurface
{
public:
    using Dialogs = HardwareControl::Dialogs;

    virtual ~PanelSurface() = default;

    // ---- Reads
    // What the panel shows of the machine now; the LED's read-out and what the mouse holds are the panel's own.
    virtual view::PanelSnapshot snapshot() const = 0;
    // A slot as the preset menu lists it (0..399).
    virtual SlotEntry slot(int slot) const = 0;
    // A parameter (param:: numbering): what it is, its normalised value now and that value as the host writes it.
    virtual ParamInfo paramInfo(int param) const = 0;
    virtual float paramValue(int param) const = 0;
    virtual std::string paramText(int param) const = 0;
    virtual MidiPageSettings midiPage() const = 0;
    // The window's size in percent of the design size, 40..150, as the session keeps it.
    virtual int editorScale() const = 0;
    // In the standalone app, where no DAW is around, some texts say what to do there instead.
    virtual bool standaloneApp() const = 0;

    // ---- Commands
    // A front-panel key (keys::) clicked, with the computer's Shift, and Ctrl or Alt.
    virtual void press(int key, bool shift, bool alt) = 0;
    // Whatever the user did instead of answering the waiting question (a keycap, a menu command, a page opened).
    virtual void discardQuestion() = 0;
    // A message on the screen's status line, and a question that waits there for ENTER.
    virtual void show(std::string message) = 0;
    virtual void ask(std::string prompt, std::function<void()> action) = 0;

    // The preset slots, 0..399: load one, save the machine into one (an empty name keeps the slot's name), rename
    // one, give one or all back their factory content; false when a file cannot be written. INIT blanks the machine.
    virtual void loadSlot(int slot) = 0;
    virtual bool saveSlot(int slot, const std::string& name) = 0;
    virtual bool renameSlot(int slot, const std::string& name) = 0;
    virtual void factoryResetSlot(int slot) = 0;
    virtual void factoryResetAll() = 0;
    virtual void initMachine() = 0;
    // The SYNC keycap: DAW sync on or off, with its message on the screen.
    virtual void toggleSync() = 0;

    // A parameter moved from the window, inside the host's change gesture: begin, any number of sets (normalised
    // values), end. A sound parameter that changes marks the preset edited.
    virtual void beginGesture(int param) = 0;
    virtual void setParam(int param, float value) = 0;
    virtual void endGesture(int param) = 0;

    // The MIDI page: one setting (clamped into its range), one instrument's note, the notes back to their defaults.
    virtual void setMidiSetting(MidiSetting setting, int value) = 0;
    virtual void setNote(int instrument, int note) = 0;
    virtual void resetNotes() = 0;

    // The patterns of an export choice as a MIDI file: written into the drag folder (its path, empty when it could
    // not be written), or into a file the user chose (false when it could not be written; a file that was there
    // stays as it was).
    virtual std::string writeMidiForDrag(int choice) = 0;
    virtual bool writeMidiFile(const std::string& path, int choice) = 0;

    virtual void setEditorScale(int percent) = 0;

    // ---- The tick and the dialogs
    // Listeners add themselves while they live.
    virtual void addTickListener(TickListener& listener) = 0;
    virtual void removeTickListener(TickListener& listener) = 0;
    // What SHIFT + VERIFY and SHIFT + LOAD open; the panel sets them while it lives and empties them when it goes.
    virtual void setDialogs(Dialogs dialogs) = 0;

protected:
    PanelSurface() = default;
    PanelSurface(const PanelSurface&) = default;
    PanelSurface& operator=(const PanelSurface&) = default;
};
} // namespace vx
