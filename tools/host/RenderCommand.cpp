#include "Commands.h"
#include "HostPlayHead.h"
#include "MidiFiles.h"
#include "PluginLoader.h"
#include "PluginState.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr double minRate = 1000.0;
constexpr double maxRate = 768000.0;
constexpr int maxBlock = 1 << 16;
constexpr double maxSeconds = 3600.0;
constexpr int wavBits = 32; // 32-bit float
constexpr double maxBars = 10000.0;
constexpr double quartersPerBar = 4.0;

struct RenderSettings
{
    double rate = 48000.0;
    int block = 512;
    juce::int64 length = 0;
    juce::File wav;
    juce::File midiOut;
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
    std::optional<double> clockBpm;
    double clockFrom = 0.0;
    std::optional<double> clockUntil;
};

constexpr int clockTicksPerQuarter = 24;

// Start, then timing clock at the tempo from the same sample on, then stop: a MIDI clock source.
std::vector<TimedMidi> clockStream(const RenderSettings& s)
{
    std::vector<TimedMidi> events;
    const auto at = [&](double seconds) { return static_cast<juce::int64>(std::llround(seconds * s.rate)); };
    const juce::int64 end = s.clockUntil ? std::min(at(*s.clockUntil), s.length) : s.length;
    events.push_back({ at(s.clockFrom), juce::MidiMessage::midiStart() });
    const double secondsPerTick = 60.0 / (*s.clockBpm * clockTicksPerQuarter);
    for (juce::int64 k = 0;; ++k)
    {
        const juce::int64 sample = at(s.clockFrom + static_cast<double>(k) * secondsPerTick);
        if (sample >= end)
            break;
        events.push_back({ sample, juce::MidiMessage::midiClock() });
    }
    if (s.clockUntil)
        events.push_back({ end, juce::MidiMessage::midiStop() });
    return events;
}

std::optional<RenderSettings> parse(Arguments& args)
{
    const juce::StringArray options { "--out",       "--rate",       "--block",          "--seconds",    "--samples",
                                      "--bars",      "--midi",       "--midi-out",       "--program",    "--state",
                                      "--state-xml", "--save-state", "--save-state-xml", "--sync",       "--bpm",
                                      "--play-from", "--play-until", "--start-quarters", "--loop-start", "--loop-end",
                                      "--clock-bpm", "--clock-from", "--clock-until" };
    const auto unknown = args.unknown(options, { "--main-only" });
    if (!unknown.isEmpty())
    {
        args.error = "unknown option \"" + unknown[0] + "\"";
        return std::nullopt;
    }

    RenderSettings s;
    const auto rate = args.number("--rate", minRate, maxRate, s.rate);
    const auto block = args.integer("--block", 1, maxBlock, s.block);
    const auto seconds = args.number("--seconds", 0.0, maxSeconds, 2.0);
    // "--bpm machine" takes the tempo knob of the machine as restored or loaded.
    s.bpmFromMachine = args.text("--bpm") == juce::String("machine");
    const auto bpm =
        s.bpmFromMachine ? std::optional<double>(s.transport.bpm) : args.number("--bpm", 1.0, 1000.0, s.transport.bpm);
    const auto program = args.integer("--program", 0, 100000, 0);
    if (!rate || !block || !seconds || !bpm || !program)
        return std::nullopt;
    s.rate = *rate;
    s.block = *block;
    s.transport.bpm = *bpm;
    s.length = static_cast<juce::int64>(std::llround(*seconds * s.rate));
    if (args.has("--samples"))
    {
        const auto samples = args.number("--samples", 0.0, maxSeconds * s.rate, 0.0);
        if (!samples)
            return std::nullopt;
        s.length = static_cast<juce::int64>(*samples);
    }
    if (args.has("--program"))
        s.program = *program;
    if (args.has("--bars"))
    {
        const auto bars = args.number("--bars", 0.0, maxBars, 0.0);
        if (!bars)
            return std::nullopt;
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
    s.midiOut = args.has("--midi-out") ? cwd.getChildFile(*args.text("--midi-out")) : s.wav.withFileExtension("mid");
    if (args.has("--midi"))
        s.midiIn = cwd.getChildFile(args.text("--midi").value_or(""));
    const auto file = [&](const char* option) -> std::optional<juce::File>
    {
        if (!args.has(option))
            return std::nullopt;
        return cwd.getChildFile(args.text(option).value_or(""));
    };
    s.state = file("--state");
    s.stateXml = file("--state-xml");
    s.saveState = file("--save-state");
    s.saveStateXml = file("--save-state-xml");
    s.mainOnly = args.has("--main-only");
    return s;
}

bool restoreState(juce::AudioProcessor& plugin, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock block;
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
    plugin.getStateInformation(block);
    const auto changed = pluginState::withDocument(block, document, error);
    if (changed)
        plugin.setStateInformation(changed->getData(), static_cast<int>(changed->getSize()));
    return changed.has_value();
}

// The machine the render starts from: a state block, a session document, a program, then the sync source; the
// host's tempo from the machine's when asked.
bool prepareMachine(juce::AudioProcessor& plugin, RenderSettings& s, juce::String& error)
{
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
    if (s.program)
        plugin.setCurrentProgram(*s.program);
    if (s.sync)
    {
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
            error = error.isNotEmpty() ? error : juce::String("the plug-in's state has no tempo");
            return false;
        }
        s.transport.bpm = *tempo;
    }
    if (s.bars)
    {
        const double seconds = *s.bars * quartersPerBar * 60.0 / s.transport.bpm;
        if (seconds > maxSeconds)
        {
            error =
                "--bars at " + juce::String(s.transport.bpm) + " BPM is longer than " + juce::String(maxSeconds) + " s";
            return false;
        }
        s.length = static_cast<juce::int64>(std::llround(seconds * s.rate));
    }
    return true;
}

bool saveStates(juce::AudioProcessor& plugin, const RenderSettings& s, juce::String& error)
{
    if (s.saveState)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation(block);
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

void printSummary(juce::AudioProcessor& plugin, const juce::AudioBuffer<float>& out, bool mainOnly)
{
    int firstChannel = 0;
    for (int b = 0; b < (mainOnly ? 1 : plugin.getBusCount(false)); ++b)
    {
        const auto* bus = plugin.getBus(false, b);
        const int channels = bus->getNumberOfChannels();
        float peak = 0.0f;
        double energy = 0.0;
        for (int c = firstChannel; c < firstChannel + channels; ++c)
        {
            peak = std::max(peak, out.getMagnitude(c, 0, out.getNumSamples()));
            for (int i = 0; i < out.getNumSamples(); ++i)
                energy += static_cast<double>(out.getSample(c, i)) * out.getSample(c, i);
        }
        const double count = static_cast<double>(std::max(1, channels * out.getNumSamples()));
        std::cout << "bus " << b << " \"" << bus->getName() << "\": channels " << channels << ", peak "
                  << juce::String(peak, 6) << ", rms " << juce::String(std::sqrt(energy / count), 6) << "\n";
        firstChannel += channels;
    }
}

bool writeWav(const juce::AudioBuffer<float>& out, int channels, double rate, const juce::File& file,
              juce::String& error)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned int>(channels), wavBits, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write a " + juce::String(channels) + "-channel WAV file";
        return false;
    }
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer(out, 0, out.getNumSamples());
}
} // namespace

int runRender(const juce::String& bundle, Arguments& args)
{
    auto parsed = parse(args);
    if (!parsed)
        return fail(args.error);
    auto& s = *parsed;

    juce::String error;
    auto plugin = loadPlugin(bundle, s.rate, s.block, error);
    if (plugin == nullptr)
        return fail(error);
    plugin->enableAllBuses();
    if (!prepareMachine(*plugin, s, error))
        return fail(error);

    std::vector<TimedMidi> input;
    if (s.midiIn)
    {
        auto events = readMidiFile(*s.midiIn, s.rate, error);
        if (!events)
            return fail(error);
        input = std::move(*events);
    }
    if (s.clockBpm)
    {
        auto clock = clockStream(s);
        input.insert(input.end(), clock.begin(), clock.end());
        std::stable_sort(input.begin(), input.end(), [](const auto& a, const auto& b) { return a.sample < b.sample; });
    }

    HostPlayHead playHead(s.transport, s.rate);
    plugin->setPlayHead(&playHead);
    plugin->setNonRealtime(true);
    plugin->setRateAndBufferSizeDetails(s.rate, s.block);
    plugin->prepareToPlay(s.rate, s.block);

    const int channels = plugin->getTotalNumOutputChannels();
    juce::AudioBuffer<float> out(channels, static_cast<int>(s.length));
    juce::AudioBuffer<float> block(std::max(channels, 1), s.block);
    juce::MidiBuffer midi;
    std::vector<TimedMidi> produced;
    size_t next = 0;

    for (juce::int64 start = 0; start < s.length; start += s.block)
    {
        const int n = static_cast<int>(std::min<juce::int64>(s.block, s.length - start));
        block.setSize(std::max(channels, 1), n, false, false, true);
        block.clear();
        midi.clear();
        for (; next < input.size() && input[next].sample < start + n; ++next)
            midi.addEvent(input[next].message, static_cast<int>(std::max<juce::int64>(0, input[next].sample - start)));

        playHead.moveTo(start);
        plugin->processBlock(block, midi);

        for (int c = 0; c < channels; ++c)
            out.copyFrom(c, static_cast<int>(start), block, c, 0, n);
        for (const auto meta : midi)
            produced.push_back({ start + meta.samplePosition, meta.getMessage() });
    }
    plugin->releaseResources();

    const int written = s.mainOnly ? plugin->getBus(false, 0)->getNumberOfChannels() : channels;
    juce::AudioBuffer<float> toWrite(out.getArrayOfWritePointers(), written, out.getNumSamples());
    if (!writeWav(toWrite, written, s.rate, s.wav, error) || !writeMidiFile(produced, s.rate, s.midiOut, error))
        return fail(error);

    std::cout << "wrote " << s.wav.getFullPathName() << " (" << written << " channels, " << s.length << " samples at "
              << s.rate << " Hz) and " << s.midiOut.getFullPathName() << " (" << produced.size() << " MIDI events)\n";
    printSummary(*plugin, out, s.mainOnly);
    return saveStates(*plugin, s, error) ? 0 : fail(error);
}
