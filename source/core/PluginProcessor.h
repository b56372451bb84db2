#pragma once

#include "Ctl.h"
#include "Event.h"
#include "HardwareControl.h"
#include "Instruments.h"
#include "Kit.h"
#include "Limiter.h"
#include "MidiExport.h"
#include "MidiOutput.h"
#include "MidiSettings.h"
#include "PanelHandOver.h"
#include "PanelHost.h"
#include "PresetBank.h"
#include "Sequencer.h"
#include "SoundParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class VexmorAudioProcessor : public juce::AudioProcessor, public vx::PanelHost, private juce::Timer
{
public:
    static constexpr int numPrograms = 400;
    static constexpr int numSoundParams = vx::sp::count;
    static constexpr int timerIntervalMs = 33;
    static constexpr double tailSeconds = 6.5;
    static constexpr int ctlQueueSize = 256;
    static constexpr int numBuses = 1 + vx::numSounds;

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

    // The sequencer's way into the block: one hit at a sample offset of the current block, with its MIDI note when
    // MIDI out is on. Audio thread only, between the block's MIDI input and its rendering.
    void trigger(int pos, int inst, float level, bool accent) noexcept;

    // Audio thread to message thread; a message that finds the queue full is dropped.
    bool pushCtl(const vx::Ctl& ctl) noexcept;
    // Applies every waiting control message in order; the timer's first step.
    void applyControlMessages();

    // The tempo knob follows an external clock's tempo and returns to the machine's own when the clock goes.
    void syncTempoKnob();
    // The SYNC button: DAW sync on or off, with its message on the screen.
    void toggleSync();

    // The patterns of an export choice as a MIDI file, and that file written into the drag folder; the file is empty
    // when it could not be written. Message thread.
    juce::MidiFile makeMidi(int choice) const;
    juce::File writeMidiForDrag(int choice) const;

    // Puts the factory content of row index (slot index + 1) into the machine: pattern memory, sound parameters
    // except tempo and volume, the factory track, tempo, sound list, chain and panel selection. An index outside the
    // table leaves a blank machine. Changes neither slot nor dirty. Message thread.
    void loadFactoryContent(int index);

    // The "MACHINE" document: every parameter, the pattern and track memory, the chain, the sync choices and the
    // MIDI settings. full takes over the sync choices and MIDI settings too; outputs -1 takes the routing parameters
    // exactly when full, 0 keeps the live ones, 1 takes them.
    std::unique_ptr<juce::XmlElement> machineToXml() const;
    void machineFromXml(const juce::XmlElement& machine, bool full, int outputs);

    // The preset slots 0..399: a slot without a user file plays its factory preset. Each runs on the thread that
    // calls it; the panel's own fields reach the message thread through the hand-over below.
    void loadSlot(int i) override;
    bool saveSlot(int i, const juce::String& name);

    // What the front panel's keys reach outside the sequencer (message thread).
    int currentSlot() const override;
    bool saveToSlot(int i) override;
    void markDirty() override;
    bool toggleMidiOut() override;
    bool renameSlot(int i, const juce::String& name);
    void factoryResetSlot(int i);
    void factoryResetAll();

    // Message thread, at each timer tick: takes the panel values a host thread posted, and afterwards publishes the
    // live ones for host threads that save the session.
    void takePanelHandOver();
    void publishPanel();

    juce::AudioProcessorValueTreeState parameters;

    std::atomic<int> slot { 0 };
    std::atomic<bool> dirty { false };
    std::atomic<bool> initActive { false };
    std::atomic<int> editorScale { 75 };
    float intTempo = 120.0f;

    vx::Kit kit;
    vx::Sequencer sequencer;
    vx::HardwareControl control { sequencer, this };
    vx::MidiSettings midiSettings;
    vx::PresetBank presetBank;

private:
    struct MidiSink;

    // What the host's play-head says at the start of a block; without a position: stopped at 0 and 120 BPM.
    struct HostTransport
    {
        bool hasPosition = false;
        bool playing = false;
        double ppq = 0.0;
        double bpm = 120.0;
    };
    HostTransport readHostTransport() const;

    static BusesProperties makeBuses();
    vx::ExportSource exportSource() const;
    void timerCallback() override;
    void applyCtl(const vx::Ctl& ctl);
    void readKnobs() noexcept;
    vx::Routing routeSounds(juce::AudioBuffer<float>& buffer) const noexcept;
    vx::BusChannels busChannels(juce::AudioBuffer<float>& buffer, int bus) const noexcept;
    void addEvent(const vx::Ev& ev) noexcept;
    void sendMidi(int offset, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    void setTempoKnob(float bpm);
    void notifyProgramChanged();

    // The panel's saved fields, its selection and the tempo-follow memory: live on the message thread, handed over
    // from any other.
    vx::PanelHandOver::Fields panelFields() const;
    void setPanel(const vx::PanelHandOver::Fields& fields, unsigned parts);
    // The panel's bank, group and pattern of a pattern index, as loaders set them from the chain start.
    void selectPanelPattern(int index);
    void applyPanel(const vx::PanelHandOver::Fields& fields, unsigned parts);

    std::array<std::atomic<float>*, numSoundParams> soundParams {};
    std::array<std::atomic<float>*, vx::numSounds> outParams {};
    std::array<std::atomic<float>*, vx::numSounds> muteParams {};

    vx::PanelHandOver panelHandOver;

    std::array<vx::Ctl, ctlQueueSize> ctlSlots {};
    juce::AbstractFifo ctlQueue { ctlQueueSize };

    double sampleRate = 48000.0;
    vx::MidiOutput noteOffs;
    std::array<vx::Limiter, numBuses> limiters;

    // The current block's events and MIDI output; only processBlock touches them.
    std::array<vx::Ev, vx::maxEventsPerBlock> events {};
    int numEvents = 0;
    juce::MidiBuffer midiOut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessor)
};
