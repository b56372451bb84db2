/*
 * Implements the render command. It reads the options into settings, loads the plug-in, and sets
 * up its machine from the program, state and session options. It then runs the plug-in offline,
 * block by block, over the requested length. Each block gets its slice of the input MIDI file and
 * of an optional MIDI clock, and the play head is moved to the block's first sample. The audio
 * goes straight to the WAV writer, while the MIDI the plug-in leaves in the buffer is collected
 * for the MIDI file. The states are saved last.
 */
#include "Commands.h"
#include "HostPlayHead.h"
#include "MidiClock.h"
#include "MidiFiles.h"
#include "PluginLoader.h"
#include "PluginState.h"
#include "RenderOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace
{
// These are the bounds the option readers check against. maxSeconds also caps --samples and any
// length given in bars.
constexpr double minRate = 1000.0;
constexpr double maxRate = 768000.0;
constexpr int maxBlock = 1 << 16;
constexpr double maxSeconds = 3600.0;
constexpr double maxBars = 10000.0;
constexpr double quartersPerBar = 4.0;

// Holds every option as parsed. length is in samples; it is replaced later when --bars is given,
// because the tempo is final only after the machine is prepared.
struct RenderSettings
{
    double rate = 48000.0;
    int block = 512;
    juce::int64 length = 0;
    juce::File wav;
    std::optional<juce::File> midiOut;
    std::optional<juce::File> midiIn;
    std::optional<juce::File> state;
    std::optional<juce::File> stateXml;
    std::optional<juce::File> saveState;
    std::optional<juce::File> saveStateXml;
    std::optional<int> program;
    std::optional<int> sync;
    bool bpmFromMachine = false;
    std::optional<double> bars;
    bool mainOnly = false;
    HostPlayHead::Settings transport;
    // Set only by --clock-bpm; without it no MIDI clock is sent. clockUntil stays in seconds until
    // the clock is built.
    std::optional<double> clockBpm;
    double clockFrom = 0.0;
    std::optional<double> clockUntil;
};

juce::int64 samplesOf(double seconds, double rate)
{
    // Rounds to the nearest sample: 0.5 s at 44100 Hz is 22050.
    return static_cast<juce::int64>(std::llround(seconds * rate));
}

// The same file under two names, a link or a relative path included.
bool sameFile(const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;
    std::error_code failed;
    // A comparison that fails counts as two different files.
    const bool same =
        std::filesystem::equivalent(a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), failed);
    return same && !failed;
}

std::optional<RenderSettings> parse(const juce::String& bundle, Arguments& args)
{
    const juce::StringArray options { "--out",       "--rate",       "--block",          "--seconds",    "--samples",
                                      "--bars",      "--midi",       "--midi-out",       "--program",    "--state",
                                      "--state-xml", "--save-state", "--save-state-xml", "--sync",       "--bpm",
                                      "--play-from", "--play-until", "--start-quarters", "--loop-start", "--loop-end",
                                      "--clock-bpm", "--clock-from", "--clock-until" };
    // An unknown option stops the parse with the checker's message.
    if (const auto checked = args.check(options, { "--main-only" }); checked.failed())
    {
        args.error = checked.getErrorMessage();
        return std::nullopt;
    }

    RenderSettings s;
    // Each read gives nothing on a bad value. Parsing stops below, once all of these reads have
    // been tried. The fields' own values serve as defaults.
    const auto rate = args.number("--rate", minRate, maxRate, s.rate);
    const auto block = args.integer("--block", 1, maxBlock, s.block);
    const auto seconds = args.number("--seconds", 0.0, maxSeconds, 2.0);
    // "--bpm machine" takes the tempo knob of the machine as restored or loaded.
    s.bpmFromMachine = args.text("--bpm") == juce::String("machine");
    // With "machine", no range check is made here. The transport keeps its default tempo until
    // prepareMachine sets it from the tempo knob.
    const auto bpm =
        s.bpmFromMachine ? std::optional<double>(s.transport.bpm) : args.number("--bpm", 1.0, 1000.0, s.transport.bpm);
    const auto program = args.integer("--program", 0, 100000, 0);
    if (!rate || !block || !seconds || !bpm || !program)
        return std::nullopt;
    s.rate = *rate;
    s.block = *block;
    s.transport.bpm = *bpm;
    // The default of 2 s is 96000 samples at 48000 Hz. --samples, when given, replaces it.
    s.length = samplesOf(*seconds, s.rate);
    if (args.has("--samples"))
    {
        const auto samples = args.number("--samples", 0.0, maxSeconds * s.rate, 0.0);
        if (!samples)
            return std::nullopt;
        // The value is truncated toward zero, so 100.7 gives 100.
        s.length = static_cast<juce::int64>(*samples);
    }
    // A program is selected only when --program is given; the read above only validates it.
    if (args.has("--program"))
        s.program = *program;
    if (args.has("--bars"))
    {
        const auto bars = args.number("--bars", 0.0, maxBars, 0.0);
        if (!bars)
            return std::nullopt;
        // Kept as bars here; prepareMachine turns it into a length once the tempo is final.
        s.bars = *bars;
    }
    if (args.has("--sync"))
    {
        s.sync = pluginState::syncSource(args.text("--sync").value_or(""));
        if (!s.sync)
        {
            args.error = "--sync needs internal, daw or midi";
            return std::nullopt;
        }
    }

    // The outer optional is empty for a bad value, and the inner one is empty for an option that
    // was not given.
    const auto optionalNumber = [&](const char* option, double min, double max) -> std::optional<std::optional<double>>
    {
        if (!args.has(option))
            return std::optional<double> {};
        const auto v = args.number(option, min, max, 0.0);
        if (!v)
            return std::nullopt;
        return std::optional<double>(*v);
    };
    const auto playFrom = optionalNumber("--play-from", 0.0, maxSeconds);
    const auto playUntil = optionalNumber("--play-until", 0.0, maxSeconds);
    const auto startQuarters = args.number("--start-quarters", -1.0e6, 1.0e6, 0.0);
    const auto loopStart = optionalNumber("--loop-start", -1.0e6, 1.0e6);
    const auto loopEnd = optionalNumber("--loop-end", -1.0e6, 1.0e6);
    const auto clockBpm = optionalNumber("--clock-bpm", 1.0, 1000.0);
    const auto clockFrom = args.number("--clock-from", 0.0, maxSeconds, 0.0);
    const auto clockUntil = optionalNumber("--clock-until", 0.0, maxSeconds);
    if (!playFrom || !playUntil || !startQuarters || !loopStart || !loopEnd || !clockBpm || !clockFrom || !clockUntil)
        return std::nullopt;
    // Both loop ends must be given or neither, and the end must come strictly after the start, so
    // 4 and 4 is refused.
    if (loopStart->has_value() != loopEnd->has_value() || (*loopStart && **loopEnd <= **loopStart))
    {
        args.error = "--loop-start and --loop-end go together, the end after the start";
        return std::nullopt;
    }
    s.transport.playFromSeconds = *playFrom;
    s.transport.playUntilSeconds = *playUntil;
    s.transport.startQuarters = *startQuarters;
    if (*loopStart)
        s.transport.loop = HostPlayHead::Loop { **loopStart, **loopEnd };
    s.clockBpm = *clockBpm;
    s.clockFrom = *clockFrom;
    s.clockUntil = *clockUntil;

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    s.wav = cwd.getChildFile(args.text("--out").value_or("render.wav"));
    // Relative paths resolve against the working directory, as the bundle's path does.
    const auto file = [&](const char* option) -> std::optional<juce::File>
    {
        if (!args.has(option))
            return std::nullopt;
        return cwd.getChildFile(args.text(option).value_or(""));
    };
    s.midiOut = file("--midi-out");
    s.midiIn = file("--midi");
    s.state = file("--state");
    s.stateXml = file("--state-xml");
    s.saveState = file("--save-state");
    s.saveStateXml = file("--save-state-xml");
    s.mainOnly = args.has("--main-only");

    // Nothing a render writes may be something it reads, or something else it writes.
    const std::pair<const char*, std::optional<juce::File>> outputs[] = { { "--out", s.wav },
                                                                          { "--midi-out", s.midiOut },
                                                                          { "--save-state", s.saveState },
                                                                          { "--save-state-xml", s.saveStateXml } };
    const std::pair<const char*, std::optional<juce::File>> inputs[] = { { "the bundle", cwd.getChildFile(bundle) },
                                                                         { "--midi", s.midiIn },
                                                                         { "--state", s.state },
                                                                         { "--state-xml", s.stateXml } };
    // Every output is compared with every input, then with each later output, so each pair of
    // outputs is checked once. Options that were not given are skipped.
    for (auto o = std::begin(outputs); o != std::end(outputs); ++o)
    {
        for (const auto& [name, in] : inputs)
            if (o->second && in && sameFile(*o->second, *in))
            {
                args.error = juce::String(o->first) + " would write over the input " + name + ": " +
                             o->second->getFullPathName();
                return std::nullopt;
            }
        for (auto other = std::next(o); other != std::end(outputs); ++other)
            if (o->second && other->second && sameFile(*o->second, *other->second))
            {
                args.error = juce::String(o->first) + " and " + other->first + " name the same file";
                return std::nullopt;
            }
    }
    return s;
}

bool restoreState(juce::AudioProcessor& plugin, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock block;
    // The file is handed to the plug-in as a whole host block, in the form getStateInformation
    // produces.
    if (!file.existsAsFile() || !file.loadFileAsData(block))
    {
        error = "cannot read state file " + file.getFullPathName();
        return false;
    }
    plugin.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    return true;
}

// The plug-in's session document as it is now.
std::unique_ptr<juce::XmlElement> currentDocument(juce::AudioProcessor& plugin, juce::String& error)
{
    juce::MemoryBlock block;
    plugin.getStateInformation(block);
    return pluginState::document(block, error);
}

bool restoreDocument(juce::AudioProcessor& plugin, const juce::XmlElement& document, juce::String& error)
{
    juce::MemoryBlock block;
    // The current block supplies the wrapper and the data after the document, so only the document
    // changes.
    plugin.getStateInformation(block);
    const auto changed = pluginState::withDocument(block, document, error);
    if (changed)
        plugin.setStateInformation(changed->getData(), static_cast<int>(changed->getSize()));
    // On false, error is left as withDocument set it and the plug-in is left untouched.
    return changed.has_value();
}

// The machine the render starts from: a program, a state block, a session document, then the sync source (a DAW
// reopening a session selects its program before it restores the state); the host's tempo from the machine's when
// asked.
bool prepareMachine(juce::AudioProcessor& plugin, RenderSettings& s, juce::String& error)
{
    if (s.program)
        plugin.setCurrentProgram(*s.program);
    if (s.state && !restoreState(plugin, *s.state, error))
        return false;
    if (s.stateXml)
    {
        const auto document = juce::parseXML(*s.stateXml);
        if (document == nullptr)
        {
            error = "cannot read an XML document from " + s.stateXml->getFullPathName();
            return false;
        }
        if (!restoreDocument(plugin, *document, error))
            return false;
    }
    if (s.sync)
    {
        // The document is read back after any state or document restore, so the sync source is set
        // on the machine those left behind.
        auto document = currentDocument(plugin, error);
        if (document == nullptr)
            return false;
        if (!pluginState::setSyncSource(*document, *s.sync))
        {
            error = "the plug-in's state has no machine to set the sync source in";
            return false;
        }
        if (!restoreDocument(plugin, *document, error))
            return false;
    }
    if (s.bpmFromMachine)
    {
        const auto document = currentDocument(plugin, error);
        const auto tempo = document != nullptr ? pluginState::tempo(*document) : std::nullopt;
        if (!tempo)
        {
            // A reason from reading the document is kept; only a document without a tempo gets
            // this message.
            error = error.isNotEmpty() ? error : juce::String("the plug-in's state has no tempo");
            return false;
        }
        s.transport.bpm = *tempo;
    }
    if (s.bars)
    {
        // Example: 8 bars at 120 BPM is 8 × 4 × 60 / 120 = 16 s, which is 768000 samples at 48000
        // Hz. This length replaces --seconds and --samples.
        const double seconds = *s.bars * quartersPerBar * 60.0 / s.transport.bpm;
        if (seconds > maxSeconds)
        {
            error =
                "--bars at " + juce::String(s.transport.bpm) + " BPM is longer than " + juce::String(maxSeconds) + " s";
            return false;
        }
        s.length = samplesOf(seconds, s.rate);
    }
    return true;
}

bool saveStates(juce::AudioProcessor& plugin, const RenderSettings& s, juce::String& error)
{
    if (s.saveState)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation(block);
        // The whole host block is written, so a state saved here is in the form restoreState gives
        // back to the plug-in.
        if (!s.saveState->replaceWithData(block.getData(), block.getSize()))
        {
            error = "cannot write " + s.saveState->getFullPathName();
            return false;
        }
        std::cout << "saved the plug-in's state block to " << s.saveState->getFullPathName() << "\n";
    }
    if (s.saveStateXml)
    {
        const auto document = currentDocument(plugin, error);
        if (document == nullptr)
            return false;
        if (!document->writeTo(*s.saveStateXml))
        {
            error = "cannot write " + s.saveStateXml->getFullPathName();
            return false;
        }
        std::cout << "saved the plug-in's session document to " << s.saveStateXml->getFullPathName() << "\n";
    }
    return true;
}

} // namespace

juce::Result runRender(const juce::String& bundle, Arguments& args)
{
    auto parsed = parse(bundle, args);
    if (!parsed)
        return juce::Result::fail(args.error);
    auto& s = *parsed;

    juce::String error;
    auto plugin = loadPlugin(bundle, s.rate, s.block, error);
    if (plugin == nullptr)
        return juce::Result::fail(error);
    // All buses are enabled before the machine is set up and before the buses are counted, so
    // every output bus is included.
    plugin->enableAllBuses();
    if (!prepareMachine(*plugin, s, error))
        return juce::Result::fail(error);

    std::vector<TimedMidi> input;
    if (s.midiIn)
    {
        auto events = readMidiFile(*s.midiIn, s.rate, error);
        if (!events)
            return juce::Result::fail(error);
        input = std::move(*events);
    }
    std::optional<MidiClock> clock;
    if (s.clockBpm)
        clock.emplace(s.rate, *s.clockBpm, s.clockFrom,
                      s.clockUntil ? std::optional<juce::int64>(samplesOf(*s.clockUntil, s.rate)) : std::nullopt);

    std::vector<RenderOutput::Bus> buses;
    // With --main-only only the first bus is used. Each bus's channel count fixes its share of the
    // WAV file's channels.
    for (int b = 0; b < (s.mainOnly ? 1 : plugin->getBusCount(false)); ++b)
        buses.push_back({ plugin->getBus(false, b)->getName(), plugin->getBus(false, b)->getNumberOfChannels() });
    auto output = RenderOutput::create(s.wav, s.rate, std::move(buses), error);
    if (output == nullptr)
        return juce::Result::fail(error);

    HostPlayHead playHead(s.transport, s.rate);
    plugin->setPlayHead(&playHead);
    // The plug-in is told it is rendering offline before prepareToPlay gives it the rate and block
    // size.
    plugin->setNonRealtime(true);
    plugin->setRateAndBufferSizeDetails(s.rate, s.block);
    plugin->prepareToPlay(s.rate, s.block);

    // At least one channel is kept so the buffer is never empty, even for a plug-in with no
    // outputs.
    const int channels = std::max(plugin->getTotalNumOutputChannels(), 1);
    juce::AudioBuffer<float> block(channels, s.block);
    juce::MidiBuffer midi;
    std::vector<TimedMidi> produced;
    std::size_t next = 0;
    // The last block is shorter: 100000 samples in blocks of 512 end with a block of 160.
    for (juce::int64 start = 0; start < s.length; start += s.block)
    {
        const int n = static_cast<int>(std::min<juce::int64>(s.block, s.length - start));
        // The buffer is resized without reallocating, since the first block is the largest.
        block.setSize(channels, n, false, false, true);
        block.clear();
        midi.clear();
        // The input is sorted by sample, so next only moves forward. Each event is sent once, in
        // the block that holds its sample, and an event before the block's start goes at offset 0.
        for (; next < input.size() && input[next].sample < start + n; ++next)
            midi.addEvent(input[next].message, static_cast<int>(std::max<juce::int64>(0, input[next].sample - start)));
        if (clock)
            clock->addTo(midi, start, n);

        // The play head is moved before processBlock so the plug-in reads this block's first
        // sample as its position.
        playHead.moveTo(start);
        plugin->processBlock(block, midi);

        if (!output->write(block, n))
            return juce::Result::fail("cannot write " + s.wav.getFullPathName());
        // Whatever the buffer holds after processBlock is taken as the plug-in's MIDI output,
        // stamped with its absolute sample.
        if (s.midiOut)
            for (const auto meta : midi)
                produced.push_back({ start + meta.samplePosition, meta.getMessage() });
    }
    plugin->releaseResources();
    // Closing completes the WAV header, so the file is whole before anything is reported.
    output->close();

    std::cout << "wrote " << s.wav.getFullPathName() << " (" << output->channels() << " channels, " << s.length
              << " samples at " << s.rate << " Hz)";
    if (s.midiOut)
    {
        if (!writeMidiFile(produced, s.rate, *s.midiOut, error))
            return juce::Result::fail(error);
        std::cout << " and " << s.midiOut->getFullPathName() << " (" << produced.size() << " MIDI events)";
    }
    std::cout << "\n";
    output->printSummary(std::cout);
    // A failed save fails the command even though the audio and MIDI files are already written.
    return saveStates(*plugin, s, error) ? juce::Result::ok() : juce::Result::fail(error);
}
