#pragma once

#include "Instance.h"
#include "InstanceSurface.h"
#include "SoundParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// What the host talks to: the parameters, the buses, the programs, the session and the editor, adapted to the
// instrument; and the surface the editor is given. Rendering is the machine's, state and presets belong to the
// instrument's own objects, and the panel reaches the instrument only through the surface.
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

    // What the editor is given: everything the panel reads and every command it sends.
    vx::PanelSurface& surface() noexcept { return panelSurface; }

private:
    // The exporter and the tests drive the instrument whole, without a host or a panel.
    friend struct ProcessorAccess;

    static BusesProperties makeBuses();
    // Each tick: the instrument's work, then the host told of the program changes that started inside the plug-in
    // since the last tick (MIDI program changes, the panel) in one notification, then the open panel.
    void timerCallback() override;
    void notifyProgramChanged();
    void notifyHostOfOwnChanges();
    vx::BlockSetup blockSetup(int numSamples) const noexcept;
    vx::Buses buses(juce::AudioBuffer<float>& buffer, const vx::BlockSetup& setup) const noexcept;
    vx::BusChannels busChannels(juce::AudioBuffer<float>& buffer, int bus) const noexcept;

    juce::AudioProcessorValueTreeState parameters;
    std::array<std::atomic<float>*, numSoundParams> soundParams {};
    std::array<std::atomic<float>*, vx::numSounds> outParams {};
    std::array<std::atomic<float>*, vx::numSounds> muteParams {};

    vx::Instance instrument;
    vx::InstanceSurface panelSurface;

    // The plug-in's own MIDI of the current block; only processBlock touches it.
    juce::MidiBuffer midiOut;

    // A program change that started inside the plug-in and that the host has not yet been told of.
    std::atomic<bool> programChangePending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessor)
};
