#include "HardwareControl.h"

#include "PanelHost.h"
#include "PatternIndex.h"
#include "Sequencer.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vx
{
HardwareControl::HardwareControl(Sequencer& sequencer_, PanelHost* host_) noexcept : sequencer(sequencer_), host(host_)
{
}

void HardwareControl::setMode(Mode m)
{
    if (m != mode)
        stepArmed = false;
    if (m == Mode::trkWrite && mode != Mode::trkWrite)
        cursor = 0;

    mode = m;
    sequencer.trackMode.store(isTrackMode(m));
    sequencer.tapWrite.store(m == Mode::tapWrite);

    if (isTrackMode(m))
    {
        sequencer.currentTrack.store(currentTrackSlot());
        cursor = std::min(cursor, currentTrackLength());
    }

    pendingAction = nullptr;
    pendingPrompt.clear();
    numberEntry.clear();
}

void HardwareControl::selectPlayPattern(int key, bool extend) noexcept
{
    ptn = std::clamp(key, 0, patternsPerGroup - 1);
    const int index = selectedPattern();
    const int start = sequencer.chainStart.load();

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
    return patternOfKey(ptn);
}

int HardwareControl::patternOfKey(int key) const noexcept
{
    return std::clamp(bank, 0, numBanks - 1) * patternsPerBank +
           std::clamp(group, 0, groupsPerBank - 1) * patternsPerGroup + std::clamp(key, 0, patternsPerGroup - 1);
}

int HardwareControl::currentTrackSlot() const noexcept
{
    return std::clamp(track, 0, tracksPerBank - 1) + tracksPerBank * std::clamp(trackBank, 0, numBanks - 1);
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
    message = std::move(text);
    messageTicks = ticks;
}

void HardwareControl::ask(std::string prompt, std::function<void()> action)
{
    pendingPrompt = std::move(prompt);
    pendingAction = std::move(action);
}

bool HardwareControl::answer()
{
    if (!pendingAction)
        return false;
    const auto action = std::exchange(pendingAction, nullptr);
    pendingPrompt.clear();
    action();
    return true;
}

std::string_view HardwareControl::screenMessage() const noexcept
{
    return pendingPrompt.empty() ? std::string_view(message) : std::string_view(pendingPrompt);
}

void HardwareControl::tick() noexcept
{
    // Wraps to 0 after INT_MAX instead of overflowing; 2^31 is a multiple of the lamps' blink period, so the
    // blinking keeps its rhythm across the wrap.
    blink = blink == INT_MAX ? 0 : blink + 1;
    if (flashTicks > 0)
        --flashTicks;
    if (messageTicks > 0 && --messageTicks == 0)
        message.clear();
}
} // namespace vx
