#include "ExportOptions.h"
#include "MidiPack.h"
#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <unistd.h>

namespace
{
const char* const usage = R"(usage: vexmor-export (--slot N | --all) --midi DIR [--choice LIST]

Writes the patterns of preset slots as Standard MIDI Files, named as a drag from the panel names them
("Vexmor HANGAR 4AM pattern 1.mid"). A slot plays its saved preset when there is one, else its factory preset.
  --slot N       preset slot 1..400
  --all          every slot, each into a folder of its own ("001 HANGAR 4AM") under DIR
  --midi DIR     folder for the MIDI files, made when missing
  --choice LIST  what to write, comma-separated: "PATTERN 1" ... "PATTERN 4", "ALL 4: ONE CLIP",
                 "ALL 4: SEPARATE CLIPS", "WHAT'S PLAYING" (the chain), "THE SELECTED TRACK";
                 default "ALL 4: SEPARATE CLIPS,ALL 4: ONE CLIP"
)";

constexpr int badArguments = 2;
constexpr int failed = 1;

// The folder of one slot when every slot is written: "001 HANGAR 4AM".
juce::File slotFolder(const juce::File& root, int slot, const juce::String& name)
{
    return root.getChildFile(juce::File::createLegalFileName(juce::String(slot + 1).paddedLeft('0', 3) + " " + name));
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray words;
    for (int i = 1; i < argc; ++i)
        words.add(juce::String::fromUTF8(argv[i]));
    if (words.isEmpty())
    {
        std::cerr << usage;
        return badArguments;
    }
    juce::String error;
    const auto options = parseExportOptions(words, error);
    if (!options)
    {
        std::cerr << "vexmor-export: " << error << "\n";
        return badArguments;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    VexmorAudioProcessor machine;
    const bool many = options->slots.size() > 1;
    const bool progress = many && isatty(STDERR_FILENO) != 0;
    juce::Array<juce::File> written;
    for (const int slot : options->slots)
    {
        machine.slots().loadSlot(slot);
        const juce::String name = machine.presetBank().name(slot);
        if (progress)
            std::cerr << "\r\033[Kslot " << slot + 1 << "/" << options->slots.size() << " " << name << std::flush;
        const auto folder = many ? slotFolder(options->midiFolder, slot, name) : options->midiFolder;
        const auto result = writeMidiPack(machine.exportSource(), name, options->choices, folder, written);
        if (result.failed())
        {
            if (progress)
                std::cerr << "\n";
            std::cerr << "vexmor-export: " << result.getErrorMessage() << "\n";
            return failed;
        }
    }
    if (progress)
        std::cerr << "\n";

    if (many)
        std::cout << "wrote " << written.size() << " MIDI files for " << options->slots.size() << " slots in "
                  << options->midiFolder.getFullPathName() << "\n";
    else
        for (const auto& file : written)
            std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}
