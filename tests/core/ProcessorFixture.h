#pragma once

#include "ProcessorAccess.h"

#include <vector>

// One processor played block by block, as a host would, with every output bus enabled.
class ProcessorFixture
{
public:
    explicit ProcessorFixture(double rate = 48000.0, int block = 512);

    void prepare(double rate, int block);
    void setParam(const char* id, float plainValue);

    // Renders numSamples in blocks; MIDI given at absolute sample positions lands in the right block.
    // Returns every channel of every bus, concatenated per channel.
    std::vector<std::vector<float>> render(int numSamples, const juce::MidiBuffer& input = {});

    // The plug-in's MIDI output of the last render, at absolute sample positions.
    juce::MidiBuffer output;

    VexmorAudioProcessor processor;
    double rate;
    int block;
};

float peakOf(const std::vector<float>& channel);
bool allFinite(const std::vector<std::vector<float>>& channels);

juce::MidiMessage noteOn(int channel, int note, int velocity);
