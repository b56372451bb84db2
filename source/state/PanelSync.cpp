/*
 * Keeps the panel's fields, the pattern selection, the remembered tempo and the sequencer's last
 * sync in step between the message thread and host threads. Off the message thread, set posts to
 * the hand-over and fields reads its newest copy. On the message thread, set first takes whatever
 * a host thread posted and then applies its own values. Each timer tick should call takeHandOver
 * before publish, so the published copy already includes what host threads posted.
 */
#include "PanelSync.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

namespace vx
{
PanelSync::PanelSync(HardwareControl& control_, Sequencer& sequencer_) noexcept
    : control(control_), sequencer(sequencer_)
{
}

PanelHandOver::Fields PanelSync::fields() const
{
    PanelHandOver::Fields newest;
    // peek fills newest with the hand-over's latest copy and returns a mask of the parts still
    // waiting to be taken.
    const unsigned waiting = handOver.peek(newest);
    // control, intTempo and the sequencer's lastSync belong to the message thread, so a host
    // thread gets only the hand-over's copy.
    if (!onMessageThread())
        return newest;

    // The live fields, except where a host thread's values still wait to be taken.
    PanelHandOver::Fields f = newest;
    if ((waiting & PanelHandOver::panel) == 0)
    {
        f.mode = static_cast<int>(control.mode());
        f.track = control.track();
        f.inst = control.inst();
        f.tempoDisplay = control.tempoDisplay();
    }
    if ((waiting & PanelHandOver::selection) == 0)
    {
        f.bank = control.bank();
        f.group = control.group();
        f.ptn = control.ptn();
    }
    if ((waiting & PanelHandOver::tempo) == 0)
        f.intTempo = intTempo;
    if ((waiting & PanelHandOver::sync) == 0)
        f.lastSync = sequencer.lastSync;
    return f;
}

void PanelSync::set(const PanelHandOver::Fields& f, unsigned parts)
{
    if (!onMessageThread())
    {
        handOver.post(f, parts);
        return;
    }
    // Values a host thread posted earlier come in first, so these, being newer, stay.
    takeHandOver();
    apply(f, parts);
}

void PanelSync::selectPattern(int index)
{
    // Bank is the index divided by patternsPerBank, group is the position inside the bank divided
    // by patternsPerGroup, and ptn is the position inside the group. If patternsPerBank were 16
    // and patternsPerGroup 8, index 21 would give bank 1, group 0, ptn 5.
    index = std::clamp(index, 0, lastPattern);
    PanelHandOver::Fields f;
    f.bank = index / patternsPerBank;
    f.group = (index % patternsPerBank) / patternsPerGroup;
    f.ptn = index % patternsPerGroup;
    set(f, PanelHandOver::selection);
}

void PanelSync::apply(const PanelHandOver::Fields& f, unsigned parts)
{
    if ((parts & PanelHandOver::panel) != 0)
    {
        // The mode is clamped before the cast because a posted or restored int may hold any value.
        control.restorePanel(static_cast<Mode>(std::clamp(f.mode, 0, numModes - 1)), f.track, f.inst, f.tempoDisplay);
    }
    if ((parts & PanelHandOver::selection) != 0)
    {
        control.restoreSelection(f.bank, f.group, f.ptn);
    }
    if ((parts & PanelHandOver::tempo) != 0)
        intTempo = f.intTempo;
    if ((parts & PanelHandOver::sync) != 0)
        sequencer.lastSync = f.lastSync;
}

void PanelSync::takeHandOver()
{
    PanelHandOver::Fields f;
    if (const unsigned parts = handOver.take(f); parts != 0)
        apply(f, parts);
}

void PanelSync::publish()
{
    handOver.publish(fields());
}
} // namespace vx
