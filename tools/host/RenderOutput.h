#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

// Where a render's audio goes as it is made: a 32-bit float WAV file written block by block, and the peak and RMS
// of each bus accumulated on the way, so that memory stays the same whatever the length.
class RenderOutput
{
public:
    struct Bus
    {
        juce::String name;
        int channels = 0;
    };

    // Creates the file (replacing one that is there) for the buses' channels in order; null with the reason when it
    // cannot.
    static std::unique_ptr<RenderOutput> create(const juce::File& file, double sampleRate, std::vector<Bus> buses,
                                                juce::String& error);

    // Appends the first numSamples frames of the block's leading channels, one per channel of the buses.
    bool write(const juce::AudioBuffer<float>& block, int numSamples);

    // Completes the file's header; the file is whole after this.
    void close() { writer.reset(); }

    int channels() const { return channelCount; }
    // One line per bus: its channels, peak and RMS over everything written.
    void printSummary(std::ostream& out) const;

private:
    struct Meter
    {
        float peak = 0.0f;
        double energy = 0.0;
    };

    RenderOutput(std::unique_ptr<juce::AudioFormatWriter> w, std::vector<Bus> b);

    std::unique_ptr<juce::AudioFormatWriter> writer;
    std::vector<Bus> buses;
    std::vector<Meter> meters;
    int channelCount;
    juce::int64 frames = 0;
};
