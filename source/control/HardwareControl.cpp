/*
 * Holds the panel model's shared machinery. setMode switches the mode and mirrors it into the
 * sequencer's atomics. The selection arithmetic turns bank, group and key into pattern indices and
 * track slots. The rest handles the play chain and the timed message and confirmable question. A
 * question stays live while askedAfter equals the counter that discardQuestion bumps from any
 * thread. answer and tick release a stale action on the message thread. The restore methods clamp
 * their input and skip setMode's side effects.
 */
#include "HardwareControl.h"

#include "PanelHost.h"
#include "PatternIndex.h"
#include "Sequencer.h"

#include <algorithm>
#include <utility>

namespace vx
{
HardwareControl::HardwareControl(Sequencer& sequencer_, PanelHost* host_) noexcept : sequencer(sequencer_), host(host_)
{
}

void HardwareControl::setMode(Mode m)
{
    // stepArmed_ is cleared only by a real change of mode.
    if (m != mode_)
        stepArmed_ = false;
    // The cursor resets only when TRK WRITE is newly entered.
    if (m == Mode::trkWrite && mode_ != Mode::trkWrite)
        cursor_ = 0;

    mode_ = m;
    sequencer.trackMode.store(isTrackMode(m));
    sequencer.tapWrite.store(m == Mode::tapWrite);

    // mode_ is stored first, then the slot is published and the cursor clamped to the track's
    // length.
    if (isTrackMode(m))
    {
        sequencer.currentTrack.store(currentTrackSlot());
        cursor_ = std::min(cursor_, currentTrackLength());
    }

    dropQuestion();
    numberEntry_.clear();
}

void HardwareControl::startInit()
{
    bank_ = group_ = ptn_ = 0;
    trackBank_ = 0;
    armed_ = none;
    // stepArmed_ is set after setMode, which may have cleared it.
    setMode(Mode::stepWrite);
    inst_ = 0;
    stepArmed_ = true;
    flashKey_ = 0; // step key 1, the bass drum's
    flashTicks_ = initFlashTicks;
    show("INIT: CLICK STEPS = BASS DRUM", initMessageTicks);
}

void HardwareControl::restorePanel(Mode m, int track, int inst, bool tempoDisplay) noexcept
{
    mode_ = m;
    track_ = std::clamp(track, 0, tracksPerBank - 1);
    inst_ = std::clamp(inst, 0, accentRow);
    tempoDisplay_ = tempoDisplay;
}

void HardwareControl::restoreSelection(int bank, int group, int ptn) noexcept
{
    bank_ = std::clamp(bank, 0, numBanks - 1);
    group_ = std::clamp(group, 0, groupsPerBank - 1);
    ptn_ = std::clamp(ptn, 0, patternsPerGroup - 1);
}

void HardwareControl::selectPlayPattern(int key, bool extend) noexcept
{
    ptn_ = std::clamp(key, 0, patternsPerGroup - 1);
    const int index = selectedPattern();
    const int start = sequencer.chainStart.load();

    // The chain is extended only forward and within its group. With 16 patterns per group, start 2
    // and index 6 extend the chain to 6, while index 1 restarts it at 1.
    if (extend && start / patternsPerGroup == index / patternsPerGroup && start < index)
    {
        sequencer.chainEnd.store(index);
        return;
    }
    sequencer.chainStart.store(index);
    sequencer.chainEnd.store(index);
}

int HardwareControl::selectedPattern() const noexcept
{
    return patternOfKey(ptn_);
}

int HardwareControl::patternOfKey(int key) const noexcept
{
    // Each field is clamped, so the index stays in range even after odd restores.
    return std::clamp(bank_, 0, numBanks - 1) * patternsPerBank +
           std::clamp(group_, 0, groupsPerBank - 1) * patternsPerGroup + std::clamp(key, 0, patternsPerGroup - 1);
}

int HardwareControl::currentTrackSlot() const noexcept
{
    return std::clamp(track_, 0, tracksPerBank - 1) + tracksPerBank * std::clamp(trackBank_, 0, numBanks - 1);
}

int HardwareControl::currentTrackLength() const noexcept
{
    return sequencer.tracks[static_cast<std::size_t>(currentTrackSlot())].size();
}

Pattern& HardwareControl::selected() noexcept
{
    return sequencer.patterns[static_cast<std::size_t>(selectedPattern())];
}

bool HardwareControl::playing() const noexcept
{
    return sequencer.playing.load();
}

void HardwareControl::markDirty()
{
    if (host != nullptr)
        host->markDirty();
}

void HardwareControl::show(std::string text, int ticks)
{
    message_ = std::move(text);
    messageTicks_ = ticks;
}

void HardwareControl::ask(std::string prompt, std::function<void()> action)
{
    // Any discard after this point makes questionWaiting false.
    askedAfter = questionsDiscarded.load();
    pendingPrompt_ = std::move(prompt);
    pendingAction_ = std::move(action);
}

bool HardwareControl::answer()
{
    // A discarded question's action is released here too.
    if (!questionWaiting())
    {
        dropQuestion();
        return false;
    }
    // The action is taken out before it runs, so it can ask a new question without that question
    // being wiped.
    const auto action = std::exchange(pendingAction_, nullptr);
    pendingPrompt_.clear();
    action();
    return true;
}

void HardwareControl::dropQuestion() noexcept
{
    pendingAction_ = nullptr;
    pendingPrompt_.clear();
}

bool HardwareControl::questionWaiting() const noexcept
{
    return pendingAction_ && askedAfter == questionsDiscarded.load();
}

const std::string& HardwareControl::pendingPrompt() const noexcept
{
    // The static empty string keeps the returned reference valid.
    static const std::string noQuestion;
    return questionWaiting() ? pendingPrompt_ : noQuestion;
}

std::string_view HardwareControl::screenMessage() const noexcept
{
    const auto& prompt = pendingPrompt();
    return prompt.empty() ? std::string_view(message_) : std::string_view(prompt);
}

void HardwareControl::tick() noexcept
{
    blink_ = nextBlink(blink_);
    // Releases a discarded action here, on the message thread.
    if (pendingAction_ && !questionWaiting())
        dropQuestion();
    if (flashTicks_ > 0)
        --flashTicks_;
    // A message shown with 0 ticks is never cleared here.
    if (messageTicks_ > 0 && --messageTicks_ == 0)
        message_.clear();
}
} // namespace vx
