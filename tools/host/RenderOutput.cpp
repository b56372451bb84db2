/*
 * Writes a render's audio to a WAV file as it arrives and meters it per bus. create() sums the
 * buses' channels, opens the file and builds the writer. write() walks the block's channels bus by
 * bus, adding to that bus's peak and sum of squares, then hands the same channels to the writer.
 * printSummary() turns the sums into RMS values.
 */
#include "RenderOutput.h"

#include <cmath>
#include <numeric>
#include <ostream>

namespace
{
constexpr int wavBits = 32; // with the float flag below: 32-bit float samples
} // namespace

std::unique_ptr<RenderOutput> RenderOutput::create(const juce::File& file, double sampleRate, std::vector<Bus> buses,
                                                   juce::String& error)
{
    const int channels =
        std::accumulate(buses.begin(), buses.end(), 0, [](int sum, const Bus& bus) { return sum + bus.channels; });
    // The file is deleted first because a FileOutputStream opened on an existing file appends to
    // it.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
    {
        error = "cannot write " + file.getFullPathName();
        return nullptr;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned int>(channels), wavBits, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write a " + juce::String(channels) + "-channel WAV file";
        return nullptr;
    }
    // The stream is released only once the writer exists; if creating the writer fails, the
    // unique_ptr still deletes the stream.
    stream.release(); // the writer owns it now
    return std::unique_ptr<RenderOutput>(new RenderOutput(std::move(writer), std::move(buses)));
}

// meters can be sized from buses because buses is declared before it in the class.
RenderOutput::RenderOutput(std::unique_ptr<juce::AudioFormatWriter> w, std::vector<Bus> b)
    : writer(std::move(w)), buses(std::move(b)), meters(buses.size()), channelCount(writer->getNumChannels())
{
}

bool RenderOutput::write(const juce::AudioBuffer<float>& block, int numSamples)
{
    int channel = 0;
    for (std::size_t b = 0; b < buses.size(); ++b)
        for (int c = 0; c < buses[b].channels; ++c, ++channel)
        {
            const float* samples = block.getReadPointer(channel);
            auto& meter = meters[b];
            for (int i = 0; i < numSamples; ++i)
            {
                meter.peak = std::max(meter.peak, std::fabs(samples[i]));
                meter.energy += static_cast<double>(samples[i]) * samples[i];
            }
        }
    frames += numSamples;
    // Wraps the block's first channel pointers without copying, one per bus channel, so channels
    // beyond the buses' channels are not written.
    const juce::AudioBuffer<float> written(const_cast<float* const*>(block.getArrayOfReadPointers()), channel,
                                           numSamples);
    return writer != nullptr && writer->writeFromAudioSampleBuffer(written, 0, numSamples);
}

void RenderOutput::printSummary(std::ostream& out) const
{
    for (std::size_t b = 0; b < buses.size(); ++b)
    {
        // Example: 2 channels over 48000 frames with an energy of 9600 give an RMS of sqrt(9600 /
        // 96000) ≈ 0.316. When nothing has been written the RMS is 0 rather than a division by
        // zero.
        const double count = static_cast<double>(std::max<juce::int64>(1, buses[b].channels * frames));
        out << "bus " << b << " \"" << buses[b].name << "\": channels " << buses[b].channels << ", peak "
            << juce::String(meters[b].peak, 6) << ", rms " << juce::String(std::sqrt(meters[b].energy / count), 6)
            << "\n";
    }
}
