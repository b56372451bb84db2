#pragma once

#include "Mode.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx
{
class PanelHost;
class Sequencer;
struct Pattern;

// The front panel as a model: the mode, what is selected, the function key that waits for a second key, the measure
// cursor of track writing, and the screen's transient message and pending question. Everything here belongs to the
// message thread (key clicks, the processor's timer and the editor's drawing all run there); what it writes into the
// sequencer goes through the sequencer's atomics.
class HardwareControl
{
public:
    static constexpr int none = -1;             // armed, flashKey and copySource when nothing is picked
    static constexpr int messageShowTicks = 60; // about two seconds of the processor's 33 ms timer
    static constexpr int flashShowTicks = 9;    // a step key picked by INSTRUMENT SELECT stays lit this long

    // Without a host the preset keys, EXT INST's MIDI switch and the edited flag do nothing.
    explicit HardwareControl(Sequencer& sequencer, PanelHost* host = nullptr) noexcept;
    HardwareControl(const HardwareControl&) = delete;
    HardwareControl& operator=(const HardwareControl&) = delete;

    // Switches the mode and the sequencer's mode flags; discards the pending question and the typed digits, keeps
    // the message.
    void setMode(Mode m);
    // Selects pattern key of the current bank and group and makes the chain start there; with extend, a later
    // pattern of the chain's own group extends the chain up to it instead.
    void selectPlayPattern(int key, bool extend) noexcept;

    // A click on key 0..38 (keys::); shift is the computer's Shift key, alt is Ctrl or Alt. Other numbers are
    // ignored.
    void press(int key, bool shift, bool alt);
    // Step key k (0..15) with the effective SHIFT (held or latched) and Ctrl or Alt.
    void stepKey(int k, bool shift, bool alt);
    // The SHIFT legend of step key k: digits 1..9 and 0, then COPY, INS, DEL, SAVE, VERIFY and LOAD.
    void shiftFunction(int k);
    // The instrument of step key k: two keys each for BD, SD, LT, MT and HT, whose first key sets strong (left as
    // passed in otherwise), then RS, CP, CH, OH, CC and RC. No key maps to the AC row.
    static int instForKey(int k, bool& strong) noexcept;
    static int instForKey(int k) noexcept;

    // bank x 48 + group x 16 + ptn: the pattern the write modes edit and the settings keys change.
    int selectedPattern() const noexcept;
    // The track slot that the track modes play and TRK WRITE edits.
    int currentTrackSlot() const noexcept;

    // Puts text on the screen for the given number of timer ticks, replacing whatever message was there.
    void show(std::string text, int ticks = messageShowTicks);
    // Sets a question (its prompt ends in "? ENTER") that waits for ENTER, replacing any earlier one.
    void ask(std::string prompt, std::function<void()> action);
    // ENTER's answer to a waiting question: takes the action out, empties the prompt and runs the action, which may
    // itself show a message or ask again. Returns false, doing nothing, when no question waits.
    bool answer();
    // What covers the status line of the screen: the question, else the message; empty when neither is up.
    std::string_view screenMessage() const noexcept;

    // The processor's 33 ms timer, after its MIDI and tempo work: advances the blink counter and counts down the
    // step-key flash and the message.
    void tick() noexcept;

    Mode mode = Mode::ptnPlay;
    int bank = 0;
    int group = 0;
    int ptn = 0;
    int track = 0;
    int inst = 0;
    int armed = none;
    int cursor = 0;
    bool tempoDisplay = true;
    std::string numberEntry;
    std::function<void()> onRename;
    std::function<void()> onPresetList;
    int trackBank = 0;
    std::string pendingPrompt;
    std::function<void()> pendingAction;
    int blink = 0;
    int messageTicks = 0;
    std::string message;
    int flashKey = none;
    int flashTicks = 0;
    bool stepArmed = false;
    int copySource = none;
    bool copyArmed = false;

private:
    bool clearCatches(int key);
    void functionKey(int key, bool shift);
    void trackKey(int number, bool shift);
    void groupKey(int number, bool shift);
    void extInstKey(bool shift);
    void toggleTempoDisplay();
    void backKey(bool shift);
    void fwdKey(bool shift);
    void switchBank();
    void cycleGuideKey(bool shift);
    void nextSync();
    void enter();
    void toggleArmed(int key);
    void nextScale();

    void pickInstrument(int k);
    void setLastStep(int k);
    void setShuffleOrFlam(int k);
    void clearWithStepKey(int k);
    void modeStepKey(int k, bool alt);
    void editStep(int k, bool alt);
    void typeDigit(int k);
    void insertMeasure();
    void deleteMeasure();
    void askToSave();

    int patternOfKey(int key) const noexcept; // pattern key 0..15 of the selected bank and group
    bool playing() const noexcept;
    Pattern& selected() noexcept;
    int currentTrackLength() const noexcept;
    void markDirty();

    Sequencer& sequencer;
    PanelHost* host;
};
} // namespace vx
