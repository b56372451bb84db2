/*
 * Drives a processor in tests. It enables every bus and prepares at a given rate and block size.
 * It sets parameters by plain value and renders a MIDI buffer block by block into per-channel
 * sample vectors, keeping the emitted MIDI in output. The free helpers measure peaks, check
 * finiteness and build note-ons.
 */
#include "ProcessorFixture.h"

#include <cmath>

ProcessorFixture::ProcessorFixture(double r, int b) : rate(r), block(b)
{
    // Buses are enabled before preparing, so the channel count covers every output bus.
    processor.enableAllBuses();
    prepare(r, b);
}

void ProcessorFixture::prepare(double r, int b)
{
    rate = r;
    block = b;
    processor.setRateAndBufferSizeDetails(rate, block);
    processor.prepareToPlay(rate, block);
}

void ProcessorFixture::setParam(const char* id, float plainValue)
{
    auto* p = instanceOf(processor).parameters.getParameter(id);
    // The plain value is converted to the normalised range, and the host is notified as for a real
    // edit.
    p->setValueNotifyingHost(p->convertTo0to1(plainValue));
}

std::vector<std::vector<float>> ProcessorFixture::render(int numSamples, const juce::MidiBuffer& input)
{
    const int channels = processor.getTotalNumOutputChannels();
    std::vector<std::vector<float>> out(static_cast<size_t>(channels),
                                        std::vector<float>(static_cast<size_t>(numSamples)));
    // The buffer keeps at least one channel, so processBlock gets a buffer even when no output
    // channels exist; out then has no channel to copy into.
    juce::AudioBuffer<float> buffer(std::max(channels, 1), block);
    juce::MidiBuffer midi;
    output.clear();
    for (int start = 0; start < numSamples; start += block)
    {
        const int n = std::min(block, numSamples - start);
        buffer.setSize(std::max(channels, 1), n, false, false, true);
        midi.clear();
        // Takes the input events in [start, start + n) and shifts them to block positions; with
        // 4800 samples and a block of 512, the last pass takes 192.
        midi.addEvents(input, start, n, -start);
        processor.processBlock(buffer, midi);
        for (int c = 0; c < channels; ++c)
            std::copy(buffer.getReadPointer(c), buffer.getReadPointer(c) + n,
                      out[static_cast<size_t>(c)].begin() + start);
        // Emitted events are shifted back by start, so output counts from the start of the render.
        output.addEvents(midi, 0, -1, start);
    }
    return out;
}

float peakOf(const std::vector<float>& channel)
{
    float peak = 0.0f;
    for (float s : channel)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

bool allFinite(const std::vector<std::vector<float>>& channels)
{
    for (const auto& c : channels)
        for (float s : c)
            if (!std::isfinite(s))
                return false;
    return true;
}

juce::MidiMessage noteOn(int channel, int note, int velocity)
{
    return juce::MidiMessage::noteOn(channel, note, static_cast<juce::uint8>(velocity));
}
