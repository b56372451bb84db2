/*
 * Entry point of vexmor-host. It turns argv into words and answers --version without starting
 * JUCE. Otherwise it takes the first word as the command and the second as the bundle, and hands
 * the rest as Arguments to the matching run function. The exit code is 2 when command or bundle is
 * missing, 1 when the command fails (its message goes to standard error) and 0 on success.
 */
#include "Commands.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// A raw string, so the layout and quotes print exactly as written, on standard error.
const char* const usage = R"(usage: vexmor-host COMMAND BUNDLE [options]
       vexmor-host --version

commands:
  info BUNDLE      name, vendor, category, version, buses, parameters, programs, latency, tail, MIDI
  render BUNDLE    render the plug-in to a multichannel 32-bit float WAV file
      --out FILE         WAV file to write (default render.wav)
      --rate HZ          sample rate (default 48000)
      --block N          block size in samples (default 512)
      --seconds S        length in seconds (default 2), or
      --samples N        length in samples, or
      --bars N           length in 4/4 bars at the host's tempo
      --midi FILE        Standard MIDI File played into the plug-in's MIDI input
      --midi-out FILE    write the plug-in's MIDI output to a Standard MIDI File (none without it)
      --program N        program to select first (0 is preset slot 1)
      --state FILE       state block to restore then, as --save-state wrote it
      --state-xml FILE   the plug-in's session document ("VexmorState" XML) to restore then
      --sync SOURCE      then set the machine's sync source: internal, daw or midi; with daw the
                         machine plays its patterns while the host's transport plays
      --save-state FILE  after rendering, write the plug-in's state block
      --save-state-xml FILE  after rendering, write the plug-in's session document as XML
      --bpm BPM          the host's tempo (default 120); "machine" takes the machine's tempo knob
      --play-from S      the host's transport plays from S seconds (default: it stays stopped) ...
      --play-until S     ... until S seconds
      --start-quarters Q the position, in quarter notes, where the transport starts playing
      --loop-start Q     a loop range in quarter notes: on reaching its end
      --loop-end Q       the transport jumps back to its start
      --clock-bpm BPM    send MIDI clock at this tempo: start, then ticks ...
      --clock-from S     ... from S seconds (default 0) ...
      --clock-until S    ... until S seconds, then stop
      --main-only        write only the main bus
  stress BUNDLE    what a validator does, many times over: create instances, change programs, save and
                   restore their states, play a block, delete them, deliver what either side queued
      --rounds N         how many times (default 20)
      --instances N      instances alive at once (default 2)
)";
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray words;
    // argv[0] is skipped, and each word is decoded as UTF-8 so non-ASCII paths and file names
    // arrive intact.
    for (int i = 1; i < argc; ++i)
        words.add(juce::String::fromUTF8(argv[i]));

    // --version is answered only as the sole word. Any other single word, including a lone
    // command, gets the usage text.
    if (words.size() == 1 && words[0] == "--version")
    {
        std::cout << "vexmor-host " VEXMOR_VERSION "\n";
        return 0;
    }
    if (words.size() < 2)
    {
        std::cerr << usage;
        return 2;
    }
    // JUCE is initialised only once a command is about to run. The scoped object keeps it
    // initialised until main returns, so it outlives the command.
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::String command = words[0];
    const juce::String bundle = words[1];
    // Removing command and bundle leaves only options, so "render a.vst3 --rate 44100" gives
    // Arguments just "--rate 44100".
    words.removeRange(0, 2);
    Arguments args(words);

    // An unknown command fails like any other command, with exit code 1 rather than the usage
    // text.
    const auto result = command == "info"     ? runInfo(bundle, args)
                        : command == "render" ? runRender(bundle, args)
                        : command == "stress" ? runStress(bundle, args)
                                              : juce::Result::fail("unknown command \"" + command + "\"");
    if (result.failed())
    {
        std::cerr << "vexmor-host: " << result.getErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
