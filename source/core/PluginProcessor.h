#pragma once

#include "HardwareControl.h"
#include "Machine.h"
#include "MachineParts.h"
#include "MidiExport.h"
#include "PanelSync.h"
#include "PresetBank.h"
#include "PresetSlots.h"
#include "SessionState.h"
#include "SoundParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

// What the host talks to: the parameters, the buses, the programs and the session, over the machine and its state.
// Rendering is the machine's; state and presets belong to their own objects, which this class owns and wires.
class VexmorAudioProcessor : public juce::AudioProcessor, private juce::Timer
{
public:
    static constexpr int numPrograms = vx::PresetBank::numSlots;
    static constexpr int numSoundParams = vx::sp::count;
    static constexpr int timerIntervalMs = 33;
    static constexpr double tailSeconds = 6.5;

    VexmorAudioProcessor();
    ~VexmorAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
    static const juce::StringArray& soundParamIds();
    static const char* instName(int inst) { return vx::instNames[inst]; }
    static const char* instShort(int row) { return vx::instShorts[row]; }
    static const char* auxName(int sound) { return vx::auxNames[sound]; }

    // Applies every waiting control message from the audio thread in order; the timer's first step.
    void applyControlMessages();
    // Tells the host, in one notification, of the program changes that started inside the plug-in (MIDI program
    // changes, the panel) since the last call; the timer's last step.
    void notifyHostOfOwnChanges();
    // The tempo knob follows an external clock's tempo and returns to the machine's own when the clock goes.
    void syncTempoKnob();
    // The SYNC button: DAW sync on or off, with its message on the screen.
    void toggleSync();

    // What follows each tick of the timer on the message thread: an open panel. A timer of its own, started when the
    // window opens, would fall due at other moments than this one and wake the message thread twice as often; ticked
    // here, the panel also shows what the tick did at once. Listeners add themselves while they live.
    struct TickListener
    {
        virtual ~TickListener() = default;
        virtual void afterTick() = 0;
    };
    void addTickListener(TickListener* listener) { tickListeners.push_back(listener); }
    void removeTickListener(TickListener* listener) { std::erase(tickListeners, listener); }

    // The patterns of an export choice as a MIDI file, and that file written into the drag folder; the file is empty
    // when it could not be written. Message thread.
    juce::MidiFile makeMidi(int choice) const;
    juce::File writeMidiForDrag(int choice) const;
    // What an export reads of the machine now: patterns, play state, the panel's track, MIDI settings and tempo.
    vx::ExportSource exportSource() const;

    // What the panel, the host adapters and the tests reach.
    vx::Machine& machine() noexcept { return core; }
    vx::Sequencer& sequencer() noexcept { return core.sequencer; }
    vx::MidiSettings& midiSettings() noexcept { return core.midiSettings; }
    vx::HardwareControl& control() noexcept { return panelControl; }
    vx::PanelSync& panel() noexcept { return panelSync; }
    vx::PresetBank& presetBank() noexcept { return bank; }
    vx::PresetSlots& slots() noexcept { return presetSlots; }
    vx::SessionState& session() noexcept { return sessionState; }
    const vx::MachineParts& parts() const noexcept { return machineParts; }
    const vx::Sequencer& sequencer() const noexcept { return core.sequencer; }
    const vx::MidiSettings& midiSettings() const noexcept { return core.midiSettings; }
    const vx::HardwareControl& control() const noexcept { return panelControl; }
    const vx::PanelSync& panel() const noexcept { return panelSync; }
    const vx::PresetBank& presetBank() const noexcept { return bank; }
    const vx::PresetSlots& slots() const noexcept { return presetSlots; }
    const vx::SessionState& session() const noexcept { return sessionState; }

    juce::AudioProcessorValueTreeState parameters;

private:
    static BusesProperties makeBuses();
    void timerCallback() override;
    void applyCtl(const vx::Ctl& ctl);
    void setTempoKnob(float bpm);
    void notifyProgramChanged();
    vx::BlockSetup blockSetup(int numSamples) const noexcept;
    vx::Buses buses(juce::AudioBuffer<float>& buffer, const vx::BlockSetup& setup) const noexcept;
    vx::BusChannels busChannels(juce::AudioBuffer<float>& buffer, int bus) const noexcept;

    std::array<std::atomic<float>*, numSoundParams> soundParams {};
    std::array<std::atomic<float>*, vx::numSounds> outParams {};
    std::array<std::atomic<float>*, vx::numSounds> muteParams {};

    // The parts refer to each other by reference; each is built after what it uses during construction.
    vx::Machine core;
    vx::PresetBank bank;
    vx::MachineParts machineParts { parameters, core.sequencer, core.midiSettings, panelSync };
    vx::PresetSlots presetSlots { machineParts, bank, panelControl, [this] { notifyProgramChanged(); } };
    vx::HardwareControl panelControl { core.sequencer, &presetSlots };
    vx::PanelSync panelSync { panelControl, core.sequencer };
    vx::SessionState sessionState { machineParts, presetSlots };

    std::vector<TickListener*> tickListeners;

    // The plug-in's own MIDI of the current block; only processBlock touches it.
    juce::MidiBuffer midiOut;

    // A program change that started inside the plug-in and that the host has not yet been told of.
    std::atomic<bool> programChangePending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessor)
};
