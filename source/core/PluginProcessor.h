#pragma once

#include "Instruments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class VexmorAudioProcessor : public juce::AudioProcessor, private juce::Timer
{
public:
    static constexpr int numPrograms = 400;
    static constexpr int numSoundParams = 34;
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

    juce::AudioProcessorValueTreeState parameters;

    std::atomic<int> slot { 0 };
    std::atomic<bool> dirty { false };
    std::atomic<bool> initActive { false };
    std::atomic<int> editorScale { 75 };
    float intTempo = 120.0f;

private:
    static BusesProperties makeBuses();
    void timerCallback() override;

    std::array<std::atomic<float>*, numSoundParams> soundParams {};
    std::array<std::atomic<float>*, vx::numSounds> outParams {};
    std::array<std::atomic<float>*, vx::numSounds> muteParams {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VexmorAudioProcessor)
};
