#pragma once

#include "Mode.h"

#include <atomic>
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vx
{
class PanelHost;
class Sequencer;
struct Pattern;

// The front panel as a model: the mode, what is selected, the function key that waits for a second key, the measure
// cursor of track writing, and the screen's transient message and pending question. Everything here belongs to the
// message thread (key clicks, the processor's timer and the editor's drawing all run there), but for
// discardQuestion, which any thread may call; what it writes into the sequencer goes through the sequencer's atomics.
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
    // ignored. Every key but ENTER and SHIFT first discards a waiting question: a confirmation only confirms what
    // the user just asked for.
    void press(int key, bool shift, bool alt);
    // Step key k (0..15) with the effective SHIFT (held or latched) and Ctrl or Alt.
    void stepKey(int k, bool shift, bool alt);
    // The SHIFT legend of step key k: digits 1..9 and 0, then COPY, INS, DEL, SAVE, VERIFY and LOAD.
    void shiftFunction(int k);
    // The instrument of step key k: two keys each for BD, SD, LT, MT and HT, whose first key sets strong (left as
    // passed in otherwise), then RS, CP, CH, OH, CC and RC. No key maps to the AC row.
    static int instForKey(int k, bool& strong) noexcept;
    static int instForKey(int k) noexcept;

    // The names of a pattern's four step scales as SCALE shows them ("1/16", "1/16 TRIPLET", "1/32", "1/8 TRIPLET");
    // scale is clamped to 0..3.
    static constexpr int numScales = 4;
    static const char* scaleName(int scale) noexcept;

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
    // Whatever the user did instead of answering (another key, a slot loaded, a state restored, a menu command, a
    // page opened) discards the question: from then on no ENTER runs it and the screen no longer shows it. Any
    // thread may call it, since a host loads programs and restores states on threads of its own; the action itself
    // is released on the message thread, by the next tick or question.
    void discardQuestion() noexcept { ++questionsDiscarded; }
    // What covers the status line of the screen: the question, else the message; empty when neither is up.
    std::string_view screenMessage() const noexcept;

    // The processor's 33 ms timer, after its MIDI and tempo work: advances the blink counter and counts down the
    // step-key flash and the message.
    void tick() noexcept;

    // What SHIFT + VERIFY and SHIFT + LOAD open: the editor's rename dialog and preset list while a panel is
    // open; empty functions otherwise, and the keys then do nothing.
    struct Dialogs
    {
        std::function<void()> onRename;
        std::function<void()> onPresetList;
    };
    void setDialogs(Dialogs d) { dialogs_ = std::move(d); }
    const Dialogs& dialogs() const noexcept { return dialogs_; }

    // The preset menu's INIT, on the panel: pattern 1-01 and track bank I selected, no key waiting, STEP WRITE with
    // the bass drum's steps entered at once, its step key flashing and a message saying so for about five seconds.
    void startInit();
    static constexpr int initMessageTicks = 150;
    static constexpr int initFlashTicks = 8;

    // What a saved state or a host's thread hands over, taken as it stands: unlike setMode it leaves the
    // sequencer's flags (restored with the sequencer), the question and the typed digits alone. Out-of-range
    // numbers are clamped.
    void restorePanel(Mode m, int track, int inst, bool tempoDisplay) noexcept;
    void restoreSelection(int bank, int group, int ptn) noexcept;

    // The blink counter after one more tick: it wraps to 0 after INT_MAX instead of overflowing; 2^31 is a
    // multiple of the lamps' blink period, so the blinking keeps its rhythm across the wrap.
    static constexpr int nextBlink(int blink) noexcept { return blink == INT_MAX ? 0 : blink + 1; }

    // What the panel shows and the host saves.
    Mode mode() const noexcept { return mode_; }
    int bank() const noexcept { return bank_; }
    int group() const noexcept { return group_; }
    int ptn() const noexcept { return ptn_; }
    int track() const noexcept { return track_; }
    int trackBank() const noexcept { return trackBank_; }
    // The selected instrument row; the AC row after ENTER in INSTRUMENT SELECT.
    int inst() const noexcept { return inst_; }
    // The function key waiting for a second key (keys::), or none.
    int armed() const noexcept { return armed_; }
    // TRK WRITE's measure, 0-based; it may stand just after the track's last measure.
    int cursor() const noexcept { return cursor_; }
    bool tempoDisplay() const noexcept { return tempoDisplay_; }
    // STEP and TAP WRITE: the instrument's steps show while stopped.
    bool stepArmed() const noexcept { return stepArmed_; }
    const std::string& pendingPrompt() const noexcept;
    bool questionWaiting() const noexcept;
    const std::string& message() const noexcept { return message_; }
    // Timer ticks left before the message goes.
    int messageTicks() const noexcept { return messageTicks_; }
    // The measure number typed on the step keys in TRK WRITE, waiting for ENTER.
    const std::string& numberEntry() const noexcept { return numberEntry_; }
    int blink() const noexcept { return blink_; }
    int flashKey() const noexcept { return flashKey_; }
    int flashTicks() const noexcept { return flashTicks_; }
    // COPY picked its source and waits for the target pattern.
    bool copyArmed() const noexcept { return copyArmed_; }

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
    void dropQuestion() noexcept;

    int patternOfKey(int key) const noexcept; // pattern key 0..15 of the selected bank and group
    bool playing() const noexcept;
    Pattern& selected() noexcept;
    int currentTrackLength() const noexcept;
    void markDirty();

    Sequencer& sequencer;
    PanelHost* host;

    Mode mode_ = Mode::ptnPlay;
    int bank_ = 0;
    int group_ = 0;
    int ptn_ = 0;
    int track_ = 0;
    int trackBank_ = 0;
    int inst_ = 0;
    int armed_ = none;
    int cursor_ = 0;
    bool tempoDisplay_ = true;
    bool stepArmed_ = false;
    std::string numberEntry_;
    std::string pendingPrompt_;
    std::function<void()> pendingAction_;
    // The question is live while no discard came after it was asked.
    std::atomic<unsigned> questionsDiscarded { 0 };
    unsigned askedAfter = 0;
    std::string message_;
    int messageTicks_ = 0;
    int blink_ = 0;
    int flashKey_ = none;
    int flashTicks_ = 0;
    int copySource_ = none;
    bool copyArmed_ = false;
    Dialogs dialogs_;
};
} // namespace vx
