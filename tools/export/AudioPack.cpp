/*
 * Renders a preset to WAV files in a folder. One pass writes the main stereo mix. With stems, a
 * second pass with each sound on its own output writes one file per sound. Both passes run over
 * the same number of samples. Every file is finished only after both passes, and the first file
 * that fails to finish stops the loop with an error naming it.
 */
#include "AudioPack.h"

#include "MidiExport.h"
#include "PresetRender.h"
#include "WavOut.h"

#include <memory>
#include <vector>

namespace
{
const char* const mainName = "Main";

juce::File wavFile(const juce::File& folder, const juce::String& slotName, const juce::String& bus)
{
    return folder.getChildFile(vx::slotFileName(slotName, bus) + ".wav");
}

juce::Result cannotWrite(const juce::File& file)
{
    return juce::Result::fail("cannot write " + file.getFullPathName());
}
} // namespace

juce::Result writeAudioPack(const vx::PatternMemory& memory, const vx::BlockSetup& setup, const juce::String& slotName,
                            const AudioOptions& options, const juce::File& folder, juce::Array<juce::File>& written)
{
    // createDirectory also succeeds when the folder already exists, so an existing folder is used
    // as it stands.
    if (!folder.createDirectory())
        return juce::Result::fail("cannot make the folder " + folder.getFullPathName());
    const double rate = options.sampleRate;
    const int length = renderLength(setup.knobs[vx::sp::tempo], options.bars, rate);

    // The stems come from a render of their own: on the main output they would be mixed.
    std::vector<std::unique_ptr<WavOut>> files;
    files.push_back(std::make_unique<WavOut>(wavFile(folder, slotName, mainName), rate, options.bitsPerSample));
    for (int s = 0; options.stems && s < vx::numSounds; ++s)
        files.push_back(
            std::make_unique<WavOut>(wavFile(folder, slotName, vx::auxNames[s]), rate, options.bitsPerSample));

    renderPreset(memory, setup, length, rate, false,
                 [&files](const RenderedBlock& block, int n)
                 { return files[0]->write(block[0].left, block[0].right, n); });
    if (options.stems)
        renderPreset(memory, setup, length, rate, true,
                     [&files](const RenderedBlock& block, int n)
                     {
                         // files[0] is the main mix and files[s] was named after auxNames[s - 1],
                         // so stem s is fed block[s]; block[0] is left out of this pass.
                         for (std::size_t s = 1; s < files.size(); ++s)
                             if (!files[s]->write(block[s].left, block[s].right, n))
                                 return false;
                         return true;
                     });

    for (const auto& file : files)
    {
        if (!file->finish())
            return cannotWrite(file->target);
        written.add(file->target);
    }
    return juce::Result::ok();
}
