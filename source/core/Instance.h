#pragma once

#include "HardwareControl.h"
#include "Machine.h"
#include "MachineExport.h"
#include "MachineParts.h"
#include "PanelSync.h"
#include "PresetBank.h"
#include "PresetSlots.h"
#include "SessionState.h"
#include "TempoKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vx
{
// One instance of the instrument without its host: the machine, the preset bank and slots, the front panel's controller
// and its hand-over across threads, the session, the tempo knob and the MIDI export, built and wired together over the
// host's parameters. The processor adapts the host to it and gives the panel its surface over it.
class Instance
{
public:
    // programChanged tells the host that the current program changed.
    Instance(juce::AudioProcessorValueTreeState& parameters, std::function<void()> programChanged);

    // The 33 ms timer's work on the message thread, in order: the values a host thread handed over, the waiting
    // control messages from the audio thread, the tempo knob after the clock, the panel's blink and message, and
    // the panel's fields published for host threads.
    void tick();
    // Applies every waiting control message from the audio thread in order.
    void applyControlMessages();
    // The preset menu's INIT: empty patterns and default sounds at 120 BPM, the chain on the first pattern, the panel
    // ready to write the bass drum's steps; the screen names the machine "INIT" until a slot is loaded or saved.
    void initMachine();

    Machine& machine() noexcept { return core; }
    Sequencer& sequencer() noexcept { return core.sequencer; }
    MidiSettings& midiSettings() noexcept { return core.midiSettings; }
    HardwareControl& control() noexcept { return panelControl; }
    PanelSync& panel() noexcept { return panelSync; }
    PresetBank& presetBank() noexcept { return bank; }
    PresetSlots& slots() noexcept { return presetSlots; }
    SessionState& session() noexcept { return sessionState; }
    TempoKnob& tempoKnob() noexcept { return tempo; }
    const MachineExport& midiExport() const noexcept { return exporter; }
    const MachineParts& parts() const noexcept { return machineParts; }
    const Sequencer& sequencer() const noexcept { return core.sequencer; }
    const MidiSettings& midiSettings() const noexcept { return core.midiSettings; }
    const HardwareControl& control() const noexcept { return panelControl; }
    const PanelSync& panel() const noexcept { return panelSync; }
    const PresetBank& presetBank() const noexcept { return bank; }
    const PresetSlots& slots() const noexcept { return presetSlots; }
    const SessionState& session() const noexcept { return sessionState; }

    juce::AudioProcessorValueTreeState& parameters;

private:
    void applyCtl(const Ctl& ctl);

    // The parts refer to each other by reference; each is built after what it uses during construction.
    Machine core;
    PresetBank bank;
    MachineParts machineParts { parameters, core.sequencer, core.midiSettings, panelSync };
    PresetSlots presetSlots;
    HardwareControl panelControl { core.sequencer, &presetSlots };
    PanelSync panelSync { panelControl, core.sequencer };
    SessionState sessionState { machineParts, presetSlots };
    TempoKnob tempo { parameters, core.sequencer, panelSync, panelControl };
    MachineExport exporter;
};
} // namespace vx
