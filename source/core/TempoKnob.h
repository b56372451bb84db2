#pragma once

#include "HardwareControl.h"
#include "PanelSync.h"
#include "Sequencer.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vx
{
// The tempo knob as the clocks move it: it follows an external clock's tempo and returns to the machine's own when
// the clock goes, and the SYNC keycap switches DAW sync together with it. Each move is one host change gesture.
// Message thread.
class TempoKnob
{
public:
    TempoKnob(juce::AudioProcessorValueTreeState& parameters, Sequencer& sequencer, PanelSync& panel,
              HardwareControl& control);

    // The timer's step: the knob follows the clock.
    void follow();
    // The SYNC keycap: DAW sync on or off, with its message on the screen.
    void toggleSync();

private:
    void set(float bpm);

    juce::RangedAudioParameter& parameter;
    const std::atomic<float>& bpm;
    Sequencer& sequencer;
    PanelSync& panel;
    HardwareControl& control;
};
} // namespace vx
