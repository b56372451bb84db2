#pragma once

#include "HardwareControl.h"
#include "PanelHandOver.h"
#include "Sequencer.h"

namespace vx
{
// The front panel's saved fields, its pattern selection and the tempo-follow memory live on the message thread;
// state and program calls may come from a host thread of their own. Writers from such a thread post through the
// hand-over and the message thread takes the values at its next tick; readers there see the copy the message thread
// published last.
class PanelSync
{
public:
    PanelSync(HardwareControl& control, Sequencer& sequencer) noexcept;

    // The live fields, except where a host thread's values still wait to be taken; on another thread the newest
    // values posted or published.
    PanelHandOver::Fields fields() const;
    // Sets the given parts: at once on the message thread, through the hand-over from any other.
    void set(const PanelHandOver::Fields& fields, unsigned parts);
    // The panel's bank, group and pattern of a pattern index, as loaders set them from the chain start.
    void selectPattern(int index);
    // A question waiting on the panel is no answer to a machine replaced under it. Any thread.
    void discardQuestion() noexcept { control.discardQuestion(); }

    // Message thread, at each timer tick: takes the values a host thread posted, and afterwards publishes the live
    // ones for host threads that save the session.
    void takeHandOver();
    void publish();

    // The machine's own tempo, remembered while the tempo knob follows an external clock. Message thread.
    float intTempo = 120.0f;

private:
    void apply(const PanelHandOver::Fields& fields, unsigned parts);

    HardwareControl& control;
    Sequencer& sequencer;
    PanelHandOver handOver;
};
} // namespace vx
