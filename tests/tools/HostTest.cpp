#include "HostRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <utility>

namespace
{
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(Host, InfoShowsTheInstrumentAsADawSeesIt)
{
    const auto r = runHost("info \"" + bundlePath() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto& o = r.out;
    EXPECT_TRUE(contains(o, "name: Vexmor\n"));
    EXPECT_TRUE(contains(o, "vendor: Quillfen\n"));
    EXPECT_TRUE(contains(o, "category: Instrument|Drum\n"));
    EXPECT_TRUE(contains(o, "version: " VEXMOR_VERSION "\n"));
    EXPECT_TRUE(contains(o, "inputs: 0 buses\n"));
    EXPECT_TRUE(contains(o, "outputs: 11 buses\n"));
    const char* buses[] = { "Main",     "Bass Drum", "Snare Drum", "Low Tom", "Mid Tom", "Hi Tom",
                            "Rim Shot", "Hand Clap", "Hi-Hat",     "Crash",   "Ride" };
    for (int b = 0; b < 11; ++b)
        EXPECT_TRUE(contains(o, "  bus " + std::to_string(b) + " \"" + buses[b] + "\": 2 channels\n")) << buses[b];
    EXPECT_TRUE(contains(o, "midi in: yes\n"));
    EXPECT_TRUE(contains(o, "midi out: yes\n"));
    EXPECT_TRUE(contains(o, "tail: 6.5 s\n"));
    EXPECT_TRUE(contains(o, "programs: 400\n"));
    EXPECT_TRUE(contains(o, "  399 \"400 "));

    // Our 54 come first; the wrapper adds its bypass and program parameters after them.
    std::vector<std::string> names;
    const std::regex param(R"re(^  (\d+) id=(\d+) name="([^"]*)" default="([^"]*)" value="([^"]*)"$)re");
    for (const auto& line : linesOf(o))
        if (std::smatch m; std::regex_match(line, m, param))
            names.push_back(m[3]);
    ASSERT_GE(names.size(), 54u);
    EXPECT_EQ(names[0], "Bass Drum Tune");
    EXPECT_EQ(names[32], "Tempo");
    EXPECT_EQ(names[34], "Output Bass Drum");
    EXPECT_EQ(names[53], "Mute Ride");
    // A new instance plays factory slot 1, whose sound list sets bd_decay to 0.44.
    EXPECT_TRUE(contains(o, "name=\"Bass Drum Decay\" default=\"0.42 s\" value=\"0.41 s\""));
}

// The release's one version, as the plug-in reports it to a host, is what the programs print.
TEST(Host, ProgramsPrintTheReleasesVersion)
{
    for (const auto& [program, name] :
         { std::pair { VEXMOR_HOST_PATH, "vexmor-host" }, std::pair { VEXMOR_EXPORT_PATH, "vexmor-export" } })
    {
        const auto r = runProgram(program, "--version");
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_EQ(r.out, std::string(name) + " " VEXMOR_VERSION "\n");
    }
}

TEST(Host, RenderWritesEveryBusForTheRequestedLength)
{
    TempDir dir;
    const auto wavFile = dir.path / "out.wav";
    const auto r = runHost("render \"" + bundlePath() + "\" --rate 44100 --block 300 --samples 10000 --out \"" +
                           wavFile.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Wav wav = readWav(wavFile);
    EXPECT_EQ(wav.channels, 22);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.frames(), 10000u);
    EXPECT_TRUE(std::all_of(wav.samples.begin(), wav.samples.end(), [](float s) { return s == 0.0f; }));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out.mid")) << "MIDI output is written only where asked";
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 12); // the summary line and one per bus

    const auto mainOnly = dir.path / "main.wav";
    ASSERT_EQ(runHost("render \"" + bundlePath() + "\" --seconds 0.5 --main-only --out \"" + mainOnly.string() + "\"")
                  .exitCode,
              0);
    EXPECT_EQ(readWav(mainOnly).channels, 2);
    EXPECT_EQ(readWav(mainOnly).frames(), 24000u);
}

TEST(Host, WrongInputGetsOneLineAndAFailure)
{
    TempDir dir;
    const auto junk = dir.path / "junk.mid";
    writeFile(junk, { 'M', 'T', 'h', 'd', 0, 0 });
    const auto fakeBundle = dir.path / "Fake.vst3";
    std::filesystem::create_directories(fakeBundle / "Contents" / "x86_64-linux");
    writeFile(fakeBundle / "Contents" / "x86_64-linux" / "Fake.so", { 0x7f, 'E', 'L', 'F', 0 });

    const std::string bundle = "\"" + bundlePath() + "\"";
    const struct
    {
        const char* what;
        std::string args;
    } cases[] = {
        { "no arguments", "" },
        { "unknown command", "play " + bundle },
        { "missing bundle", "info \"" + (dir.path / "Nothing.vst3").string() + "\"" },
        { "broken bundle", "render \"" + fakeBundle.string() + "\"" },
        { "unreadable MIDI file", "render " + bundle + " --midi \"" + junk.string() + "\"" },
        { "missing MIDI file", "render " + bundle + " --midi \"" + (dir.path / "none.mid").string() + "\"" },
        { "missing state file", "render " + bundle + " --state \"" + (dir.path / "none.state").string() + "\"" },
        { "sample rate 0", "render " + bundle + " --rate 0" },
        { "negative length", "render " + bundle + " --seconds -1" },
        { "block size 0", "render " + bundle + " --block 0" },
        { "not a number", "render " + bundle + " --samples lots" },
        { "unknown option", "render " + bundle + " --loud" },
    };
    for (const auto& c : cases)
    {
        const auto r = runHost(c.args);
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_FALSE(r.err.empty()) << c.what;
        if (!c.args.empty())
        {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        }
    }
}

TEST(Host, NotesFromAMidiFileSoundAtTheirSamplePlusTheLatency)
{
    TempDir dir;
    const auto midi = dir.path / "hits.mid";
    // At 48 kHz a tick is exactly 25 samples.
    writeFile(midi, midiFileOf({ { 40, 36, 127 }, { 960, 38, 100 }, { 1920, 42, 90 } }));
    const auto wavFile = dir.path / "hits.wav";
    const auto r = runHost("render \"" + bundlePath() + "\" --rate 48000 --block 333 --seconds 1.5 --midi \"" +
                           midi.string() + "\" --out \"" + wavFile.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Wav wav = readWav(wavFile);
    ASSERT_EQ(wav.channels, 22);

    const auto mainAt = [&](std::size_t frame) { return wav.samples[frame * 22]; };
    const std::size_t latency = 61;
    std::size_t first = 0;
    while (first < wav.frames() && mainAt(first) == 0.0f)
        ++first;
    EXPECT_EQ(first, 1000 + latency) << "the bass drum at tick 40";
    for (const std::size_t hit : { 24000u, 48000u })
    {
        float before = 0.0f;
        float after = 0.0f;
        for (std::size_t i = hit + latency - 200; i < hit + latency; ++i)
            before = std::max(before, std::fabs(mainAt(i) - mainAt(i - 1)));
        for (std::size_t i = hit + latency; i < hit + latency + 20; ++i)
            after = std::max(after, std::fabs(mainAt(i) - mainAt(i - 1)));
        EXPECT_GT(after, 4.0f * before) << "a new hit starts at sample " << hit;
    }
    for (float s : wav.samples)
        ASSERT_TRUE(std::isfinite(s));
}

// The OUTPUTS page's routing and mutes are parameters saved with the machine: restored into the bundle, a bass drum
// routed to its own output plays there and not in the main mix, and a muted snare plays nowhere.
TEST(Host, RoutingAndMutesDecideWhichBusASoundPlaysOn)
{
    TempDir dir;
    const auto midi = dir.path / "bd-sd.mid";
    writeFile(midi, midiFileOf({ { 0, 36, 127 }, { 480, 38, 127 } }));
    struct Case
    {
        const char* params;
        bool main, bassDrum, snareDrum;
    };
    const Case cases[] = {
        { "", true, false, false },
        { R"(<PARAM id="out_0" value="1"/><PARAM id="mute_1" value="1"/>)", false, true, false },
        { R"(<PARAM id="out_1" value="1"/>)", true, false, true },
    };
    for (const Case& c : cases)
    {
        const auto state = dir.path / "routing.xml";
        std::ofstream(state) << R"(<VexmorState stateVersion="1"><MACHINE version="1">)" << c.params
                             << "</MACHINE></VexmorState>\n";
        const auto r = runHost("render \"" + bundlePath() + "\" --seconds 0.5 --midi " + quoted(midi) +
                               " --state-xml " + quoted(state) + " --out " + quoted(dir.path / "routing.wav"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto sounds = [&](const std::string& bus)
        {
            const std::regex line("bus \\d+ \"" + bus + "\": channels 2, peak ([0-9.]+)");
            std::smatch m;
            return std::regex_search(r.out, m, line) && std::stod(m[1]) > 0.01;
        };
        EXPECT_EQ(sounds("Main"), c.main) << c.params;
        EXPECT_EQ(sounds("Bass Drum"), c.bassDrum) << c.params;
        EXPECT_EQ(sounds("Snare Drum"), c.snareDrum) << c.params;
    }
}

TEST(Host, RenderNeverWritesOverItsInputs)
{
    TempDir dir;
    const auto groove = dir.path / "groove.mid";
    const auto state = dir.path / "groove.state";
    const auto linked = dir.path / "linked.mid";
    writeFile(groove, midiFileOf({ { 0, 36, 127 }, { 960, 38, 100 } }));
    writeFile(state, { 1, 2, 3 });
    std::filesystem::create_symlink(groove, linked);
    const std::string grooveBytes = slurp(groove);
    const std::string x = quoted(dir.path / "x.wav");
    const std::string render = "render \"" + bundlePath() + "\" --seconds 1 --midi " + quoted(groove);

    // The README's own example: the MIDI file it plays survives, and the next render plays it again.
    auto r = runHost(render + " --out " + quoted(dir.path / "groove.wav"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(groove), grooveBytes);
    const Wav first = readWav(dir.path / "groove.wav");
    EXPECT_TRUE(std::any_of(first.samples.begin(), first.samples.end(), [](float s) { return s != 0.0f; }));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "groove.wav.mid"));
    r = runHost(render + " --out " + quoted(dir.path / "again.wav"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(dir.path / "again.wav"), slurp(dir.path / "groove.wav"));

    const struct
    {
        std::string options;
        std::string message;
    } refused[] = {
        { "--out " + x + " --midi-out " + quoted(groove), "--midi-out would write over the input --midi" },
        { "--out " + x + " --midi-out " + quoted(linked), "--midi-out would write over the input --midi" },
        { "--out " + quoted(groove), "--out would write over the input --midi" },
        { "--out " + x + " --state " + quoted(state) + " --save-state " + quoted(state),
          "--save-state would write over the input --state" },
        { "--out " + x + " --midi-out " + x, "--out and --midi-out name the same file" },
        { "--out " + x + " --save-state-xml " + quoted(dir.path / "s.xml") + " --save-state " +
              quoted(dir.path / "s.xml"),
          "--save-state and --save-state-xml name the same file" },
        { "--out " + x + " --midi-out", "--midi-out needs a value" },
    };
    for (const auto& c : refused)
    {
        r = runHost("render \"" + bundlePath() + "\" --seconds 1 --midi " + quoted(groove) + " " + c.options);
        EXPECT_EQ(r.exitCode, 1) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
        EXPECT_EQ(slurp(groove), grooveBytes) << c.options;
        EXPECT_EQ(slurp(state), std::string("\x01\x02\x03")) << c.options;
    }
}

TEST(Host, MidiOutputFileIsTheSameAtEveryBlockSize)
{
    TempDir dir;
    const std::string synced = " --sync daw --bpm machine --play-from 0 --bars 1 --main-only";
    // Factory slot 1 with the machine's MIDI out switched on in its session document.
    const auto document = dir.path / "slot1.xml";
    auto r = runHost("render \"" + bundlePath() + "\" --program 0 --samples 1 --out " + quoted(dir.path / "x.wav") +
                     " --save-state-xml " + quoted(document));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string withOut = std::regex_replace(slurp(document), std::regex("(\\s)out=\"0\""), "$1out=\"1\"");
    ASSERT_NE(withOut, slurp(document));
    writeFile(document, std::vector<std::uint8_t>(withOut.begin(), withOut.end()));

    std::string reference;
    for (const int block : { 1, 37, 512, 4096 })
    {
        const auto midi = dir.path / ("out-" + std::to_string(block) + ".mid");
        r = runHost("render \"" + bundlePath() + "\" --state-xml " + quoted(document) + synced + " --block " +
                    std::to_string(block) + " --out " + quoted(dir.path / "x.wav") + " --midi-out " + quoted(midi));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (reference.empty())
        {
            reference = slurp(midi);
            // The first step's hits sound at once; a 16th note at the preset's 138 BPM is 208.7 ticks, so the
            // second step's at tick 209.
            const auto notes = noteOnsOf(midi);
            const auto second = std::find_if(notes.begin(), notes.end(), [](const MidiNote& n) { return n.tick > 0; });
            ASSERT_FALSE(notes.empty());
            EXPECT_EQ(notes.front().tick, 0);
            ASSERT_NE(second, notes.end());
            EXPECT_EQ(second->tick, 209);
        }
        else
            EXPECT_EQ(slurp(midi), reference) << "block " << block;
    }
}

TEST(Host, LongRenderKeepsItsMemoryFlat)
{
    TempDir dir;
    // Ten minutes; held whole, every bus would take 422 MB at this rate.
    const auto r =
        runHost("render \"" + bundlePath() + "\" --rate 8000 --block 4096 --seconds 600 --main-only --out \"" +
                (dir.path / "long.wav").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readWav(dir.path / "long.wav").frames(), 4800000u);
    EXPECT_LT(peakChildMemory(), 300u << 20);
}

TEST(Host, ALoneSysExStartByteIsIgnored)
{
    // A bass drum at tick 0, then one MIDI event at tick 960 as the track's last bytes: a SysEx whose length says 0
    // and which has no end byte, read as the single byte F0. The host passes it on as a VST3 data event of size
    // 0xFFFFFFFF. F0 F7, an empty SysEx, passes as it always did.
    const auto smf = [](std::vector<std::uint8_t> track)
    {
        const std::uint8_t header[] = {
            'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
            1,   0x03, 0xC0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())
        };
        // Sized once and filled: GCC 12 warns falsely about a growing insert here.
        std::vector<std::uint8_t> file(std::size(header) + track.size());
        std::copy(std::begin(header), std::end(header), file.begin());
        std::copy(track.begin(), track.end(), file.begin() + static_cast<std::ptrdiff_t>(std::size(header)));
        return file;
    };
    TempDir dir;
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> track;
    } cases[] = {
        { "lone-f0.mid", { 0x00, 0x99, 36, 100, 0x87, 0x40, 0xF0, 0x00 } },
        { "f0-f7.mid", { 0x00, 0x99, 36, 100, 0x87, 0x40, 0xF0, 0x01, 0xF7, 0x00, 0xFF, 0x2F, 0x00 } },
    };
    for (const auto& c : cases)
    {
        const auto midi = dir.path / c.name;
        const auto wav = dir.path / "sysex.wav";
        writeFile(midi, smf(c.track));
        const auto r = runHost("render \"" + bundlePath() + "\" --seconds 1 --main-only --midi " + quoted(midi) +
                               " --out " + quoted(wav));
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        const Wav out = readWav(wav);
        EXPECT_TRUE(std::any_of(out.samples.begin(), out.samples.end(), [](float s) { return s != 0.0f; })) << c.name;
    }
}

TEST(Host, StressOfProgramsStatesAndDeletionRunsClean)
{
    // A validator's steps for 75 seeds, 50 of them two instances at once: programs changed and states restored on the
    // host's thread; MIDI program changes played, then every parameter, the program among them, set from a second
    // thread while playing and from the message thread; after each, per parameter, a random value set and the state
    // restored, which must leave the value the host read before. The instances are deleted at once and the message
    // loop pumped: a notification the plug-in sent later, from its own message thread, would reach a deleted instance.
    for (const char* options : { "--rounds 25 --instances 1 --seed 1", "--rounds 25 --instances 2 --seed 26" })
    {
        const auto r = runHost("stress \"" + bundlePath() + "\" " + options);
        EXPECT_EQ(r.exitCode, 0) << options << ": " << r.err;
        EXPECT_NE(r.out.find("clean"), std::string::npos) << options;
    }
}
