#pragma once

#include "Mode.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx
{
class Sequencer;

// The front panel as a model: the mode, what is selected, the function key that waits for a second key, the measure
// cursor of track writing, and the screen's transient message and pending question. Everything here belongs to the
// message thread (key clicks, the processor's timer and the editor's drawing all run there); what it writes into the
// sequencer goes through the sequencer's atomics.
class HardwareControl
{
public:
    static constexpr int none = -1;             // armed, flashKey and copySource when nothing is picked
    static constexpr int messageShowTicks = 60; // about two seconds of the processor's 33 ms timer

    explicit HardwareControl(Sequencer& sequencer) noexcept;
    HardwareControl(const HardwareControl&) = delete;
    HardwareControl& operator=(const HardwareControl&) = delete;

    // Switches the mode and the sequencer's mode flags; discards the pending question and the typed digits, keeps
    // the message.
    void setMode(Mode m);
    // Selects pattern key of the current bank and group and makes the chain start there; with extend, a later
    // pattern of the chain's own group extends the chain up to it instead.
    void selectPlayPattern(int key, bool extend) noexcept;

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
    Sequencer& sequencer;
};
} // namespace vx
