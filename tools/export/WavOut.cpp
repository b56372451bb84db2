#include "WavOut.h"

namespace
{
constexpr int numChannels = 2;
constexpr int bitsPerByte = 8;
} // namespace

WavOut::WavOut(const juce::File& target_, double sampleRate, int bitsPerSample)
    : target(target_), temp(target_), bytesPerFrame(numChannels * bitsPerSample / bitsPerByte)
{
    auto stream = std::make_unique<juce::FileOutputStream>(temp.getFile());
    if (stream->openedOk())
        writer.reset(
            juce::WavAudioFormat().createWriterFor(stream.get(), sampleRate, numChannels, bitsPerSample, {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns it now
    failed = writer == nullptr;
}

bool WavOut::write(const float* left, const float* right, int numSamples)
{
    if (failed)
        return false;
    const float* channels[] = { left, right, nullptr };
    failed = !writer->writeFromFloatArrays(channels, numChannels, numSamples);
    samplesWritten += numSamples;
    return !failed;
}

bool WavOut::finish()
{
    if (failed)
        return false;
    writer.reset(); // writes the header's lengths and closes the file
    // A full disk may take part of a block without an error; the size tells.
    return temp.getFile().getSize() >= samplesWritten * bytesPerFrame && temp.overwriteTargetFileWithTemporary();
}
