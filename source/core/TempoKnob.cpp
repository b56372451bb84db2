/*
 * Writes the tempo parameter when the sequencer asks: follow and toggleSync both hand the current
 * bpm and the panel's internal tempo to the sequencer, and set sends any value it returns to the
 * host as one gesture.
 */
#include "TempoKnob.h"

namespace vx
{
TempoKnob::TempoKnob(juce::AudioProcessorValueTreeState& parameters, Sequencer& seq, PanelSync& panelSync,
                     HardwareControl& panelControl)
    : parameter(*parameters.getParameter("tempo")), bpm(*parameters.getRawParameterValue("tempo")), sequencer(seq),
      panel(panelSync), control(panelControl)
{
}

void TempoKnob::set(float value)
{
    parameter.beginChangeGesture();
    // The host takes values from 0 to 1, so the bpm is first mapped through the parameter's own
    // range.
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    parameter.endChangeGesture();
}

void TempoKnob::follow()
{
    if (const auto target = sequencer.tempoKnobTarget(bpm.load(), panel.intTempo))
        set(*target);
}

void TempoKnob::toggleSync()
{
    const auto change = sequencer.toggleSync(bpm.load(), panel.intTempo);
    if (change.tempo)
        set(*change.tempo);
    control.show(change.message);
}
} // namespace vx
