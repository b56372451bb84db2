/*
 * Runs the exporter from the command line: the words are parsed into ExportOptions, then one
 * processor loads each chosen slot in turn, writes its MIDI files through writeMidiPack and its
 * WAV files through writeAudioPack, and gathers every path written in one list. A command line
 * that does not make a run returns 2 with the usage or the parser's reason. The first failed write
 * returns 1 and ends the run. With several slots each slot gets its own numbered folder and only a
 * count is printed at the end; with one slot every path is listed.
 */
#include "AudioPack.h"
#include "ExportOptions.h"
#include "MidiPack.h"
#include "ProcessorAccess.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <unistd.h>

namespace
{
// Printed only when no words are given at all; a rejected command line prints the parser's reason
// instead.
const char* const usage = R"(usage: vexmor-export (--slot N | --all) [--midi DIR [--choice LIST]]
                     [--wav DIR --bars N [--stems] [--rate HZ] [--bits B]]
       vexmor-export --version

Writes preset slots as Standard MIDI Files, named as a drag from the panel names them ("Vexmor HANGAR 4AM
pattern 1.mid"), and as WAV files of the preset playing its chain on its own tempo. A slot plays its saved preset
when there is one, else its factory preset.
  --slot N       preset slot 1..400
  --all          every slot, each into a folder of its own ("001 HANGAR 4AM") under DIR
  --midi DIR     folder for the MIDI files, made when missing
  --choice LIST  what to write, comma-separated: "PATTERN 1" ... "PATTERN 4", "ALL 4: ONE CLIP",
                 "ALL 4: SEPARATE CLIPS", "WHAT'S PLAYING" (the chain), "THE SELECTED TRACK";
                 default "ALL 4: SEPARATE CLIPS,ALL 4: ONE CLIP"
  --wav DIR      folder for the WAV files, made when missing: the stereo main mix ("... Main.wav")
  --bars N       length in 4/4 bars at the preset's tempo, 1..999
  --stems        also one WAV per sound's own output, each exactly as long as the mix
  --rate HZ      44100, 48000 (default) or 96000
  --bits B       16, 24 (default) or 32 (floating point)
)";

constexpr int badArguments = 2;
constexpr int failed = 1;

// The preset's knobs and mutes as its parameters hold them.
vx::BlockSetup soundsOf(const vx::Instance& machine)
{
    vx::BlockSetup setup;
    // Each knob lands at its entry's index, not at its place in the table.
    for (const auto& p : vx::soundParamTable)
        setup.knobs[static_cast<std::size_t>(p.index)] =
            machine.parameters.getRawParameterValue(juce::String(p.id.data(), p.id.size()))->load();
    // A mute parameter counts as muted only above 0.5.
    for (int s = 0; s < vx::numSounds; ++s)
        setup.muted[static_cast<std::size_t>(s)] =
            machine.parameters.getRawParameterValue("mute_" + juce::String(s))->load() > 0.5f;
    return setup;
}

// The folder of one slot when every slot is written: "001 HANGAR 4AM".
juce::File slotFolder(const juce::File& root, int slot, const juce::String& name)
{
    // Slots count from 0 inside, so slot 0 becomes "001"; createLegalFileName strips characters a
    // file system would refuse in a preset name.
    return root.getChildFile(juce::File::createLegalFileName(juce::String(slot + 1).paddedLeft('0', 3) + " " + name));
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray words;
    for (int i = 1; i < argc; ++i)
        words.add(juce::String::fromUTF8(argv[i]));
    // --version counts only when it stands alone; next to other words it is left to the parser.
    if (words.size() == 1 && words[0] == "--version")
    {
        std::cout << "vexmor-export " VEXMOR_VERSION "\n";
        return 0;
    }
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

    // Made only once the arguments make a run, and declared before the processor so that it
    // outlives it.
    const juce::ScopedJuceInitialiser_GUI juce;
    VexmorAudioProcessor processor;
    auto& machine = instanceOf(processor);
    const bool many = options->slots.size() > 1;
    // The progress line rewrites itself with a carriage return and an erase-line escape, so it is
    // drawn only when standard error is a terminal.
    const bool progress = many && isatty(STDERR_FILENO) != 0;
    juce::Array<juce::File> written;
    for (const int slot : options->slots)
    {
        // One processor serves every slot, so the slot is loaded first: the name, MIDI source,
        // sequencer and parameters read below all follow it.
        machine.slots().loadSlot(slot);
        const juce::String name = machine.presetBank().name(slot);
        if (progress)
            std::cerr << "\r\033[Kslot " << slot + 1 << "/" << options->slots.size() << " " << name << std::flush;
        // With several slots, slot 0 named HANGAR 4AM goes to DIR/001 HANGAR 4AM; with one slot,
        // straight into DIR.
        const auto folderOf = [&](const juce::File& root) { return many ? slotFolder(root, slot, name) : root; };
        auto result = juce::Result::ok();
        // A default File means that kind of output was not asked for.
        if (options->midiFolder != juce::File())
            result = writeMidiPack(machine.midiExport().source(), name, options->choices, folderOf(options->midiFolder),
                                   written);
        // Audio is tried only when this slot's MIDI files were all written.
        if (result.wasOk() && options->wavFolder != juce::File())
            result = writeAudioPack(machine.sequencer(), soundsOf(machine), name, options->audio,
                                    folderOf(options->wavFolder), written);
        if (result.failed())
        {
            // Ends the progress line so the error starts on a line of its own; files already
            // written are left in place.
            if (progress)
                std::cerr << "\n";
            std::cerr << "vexmor-export: " << result.getErrorMessage() << "\n";
            return failed;
        }
    }
    if (progress)
        std::cerr << "\n";

    if (many)
        std::cout << "wrote " << written.size() << " files for " << options->slots.size() << " slots\n";
    else
        for (const auto& file : written)
            std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}
