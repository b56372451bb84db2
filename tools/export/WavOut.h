#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// A stereo WAV file being written: into a temporary file beside the target that takes the target's place only once
// it is complete, so a failed write leaves no file behind as if it were whole. 16 or 24 bits are integer samples,
// 32 bits are floating point.
class WavOut
{
public:
    WavOut(const juce::File& target, double sampleRate, int bitsPerSample);
    WavOut(const WavOut&) = delete;
    WavOut& operator=(const WavOut&) = delete;

    bool write(const float* left, const float* right, int numSamples);
    // Completes the file and puts it in place; false when any step failed.
    bool finish();

    const juce::File target;

private:
    juce::TemporaryFile temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::int64 samplesWritten = 0;
    int bytesPerFrame = 0;
    bool failed = false;
};
