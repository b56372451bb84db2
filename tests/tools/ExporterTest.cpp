/*
 * Runs the exporter program with the test helpers and checks the files it writes. It covers MIDI
 * clips per slot, per pattern and per named choice, WAV mixes and stems, argument errors and
 * folders it cannot write into. Each test gets its own empty config folder and output folder from
 * the fixture. Results are judged by the program's exit code, its stdout and stderr line counts,
 * and the files left behind. Clips are read back with the MIDI reader and WAVs with readWav.
 */
#include "HostRunner.h"

#include "../export/SmfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// A factory preset whose main mix peaks near 0.53, well below the limiters' ceiling.
constexpr int quietSlot = 3;

// One note-on as read back from a clip; defaulted equality lets whole note lists be compared at
// once.
struct Note
{
    long tick;
    int note;
    int velocity;
    bool operator==(const Note&) const = default;
};

struct Clip
{
    long length = 0; // tick of the end of the track
    std::vector<Note> notes;
};

// Keeps only note-ons with velocity above 0 from the first track, because a note-on with velocity
// 0 is a note-off. The clip's length is the tick of the track's last event. It expects exactly one
// track and returns an empty clip when the file cannot be read.
Clip clipOf(const fs::path& file)
{
    const auto read = smf::readFile(file.string());
    EXPECT_TRUE(read && read->tracks.size() == 1) << file;
    Clip clip;
    if (!read || read->tracks.empty())
        return clip;
    for (const auto& e : read->tracks[0])
        if ((e.status & 0xF0) == 0x90 && e.data[1] > 0)
            clip.notes.push_back({ e.tick, e.data[0], e.data[1] });
    clip.length = read->tracks[0].back().tick;
    return clip;
}

// Each printed path ends with a newline, so this counts lines of output.
std::size_t countLines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Counts folders as well as files, recursively; a missing folder counts as 0.
std::size_t filesIn(const fs::path& folder)
{
    if (!fs::exists(folder))
        return 0;
    return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(folder), {}));
}

// Every run reads the presets of an empty folder of its own, so the user's saved slots play no part.
struct ExporterFixture : ::testing::Test
{
    TempDir config;
    TempDir out;

    // The exporter finds its presets under XDG_CONFIG_HOME, and an empty folder there leaves only
    // the factory presets.
    ExporterFixture() { setenv("XDG_CONFIG_HOME", config.path.c_str(), 1); }
    ~ExporterFixture() override { unsetenv("XDG_CONFIG_HOME"); }

    static HostResult run(const std::string& arguments) { return runProgram(VEXMOR_EXPORT_PATH, arguments); }
};
} // namespace

TEST_F(ExporterFixture, OneSlotAsFourClipsAndOneClipOfAllFour)
{
    // With one slot and no choice given, the program makes four pattern clips plus one joined
    // clip, one printed line each.
    const auto r = run("--slot 1 --midi " + quoted(out.path / "pack"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(countLines(r.out), 5u) << r.out;

    const auto folder = out.path / "pack";
    Clip joined;
    for (int k = 1; k <= 4; ++k)
    {
        const auto file = folder / ("Vexmor HANGAR 4AM pattern " + std::to_string(k) + ".mid");
        EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
        const Clip clip = clipOf(file);
        EXPECT_EQ(clip.length, 3840) << k;
        // Each clip's notes are shifted by the lengths of the clips before it. With 3840 ticks per
        // clip, a note at tick 10 of pattern 3 lands at 7690.
        for (auto n : clip.notes)
            joined.notes.push_back({ n.tick + joined.length, n.note, n.velocity });
        joined.length += clip.length;
    }
    const Clip all = clipOf(folder / "Vexmor HANGAR 4AM patterns 1-4.mid");
    EXPECT_EQ(all.length, joined.length);
    EXPECT_EQ(all.notes, joined.notes) << "one clip of all four is the four clips one after the other";
    // Four pattern clips and the joined clip, with nothing else in the folder.
    EXPECT_EQ(filesIn(folder), 5u);
}

TEST_F(ExporterFixture, ChosenClips)
{
    // Choices are a comma-separated list in one argument. Here two choices give two files, named
    // track and playing.
    const auto r = run("--slot 2 --midi " + quoted(out.path) + " --choice \"the selected track, what's playing\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(out.path / "Vexmor CIRCUIT BEAT track.mid"));
    EXPECT_TRUE(fs::exists(out.path / "Vexmor CIRCUIT BEAT playing.mid"));
    EXPECT_EQ(filesIn(out.path), 2u);
}

TEST_F(ExporterFixture, EverySlotIntoAFolderOfItsOwn)
{
    const auto r = run("--all --choice \"pattern 1\" --midi " + quoted(out.path));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(countLines(r.out), 1u) << r.out;
    // filesIn counts each slot's folder and the file inside it, so 400 slots make 800 entries.
    EXPECT_EQ(filesIn(out.path), 800u); // 400 folders with one file each
    EXPECT_TRUE(fs::exists(out.path / "001 HANGAR 4AM" / "Vexmor HANGAR 4AM pattern 1.mid"));
    // runProgram sends stderr to a file, so the program does not see a terminal.
    EXPECT_TRUE(r.err.empty()) << "no progress line unless on a terminal";
}

TEST_F(ExporterFixture, BadArgumentsGetOneLineAndWriteNothing)
{
    const std::string midi = " --midi " + quoted(out.path / "pack");
    // Each case is one error: conflicting options, slot 0 or 401, a non-integer slot, a missing
    // --midi or an empty --midi value, an unknown option, an option with no value, and a choice
    // that is out of range or empty.
    const std::string cases[] = {
        "--all --slot 1" + midi,
        "--slot 0" + midi,
        "--slot 401" + midi,
        "--slot 1.5" + midi,
        "--slot one" + midi,
        "--slot 1",
        midi,
        "--slot 1 --midi \"\"",
        "--slot 1 --loud" + midi,
        "--slot" + midi,
        "--slot 1 --choice" + midi,
        "--slot 1 --choice \"pattern 5\"" + midi,
        "--slot 1 --choice \",\"" + midi,
    };
    for (const auto& arguments : cases)
    {
        const auto r = run(arguments);
        // Usage errors exit with 2, while the write failures below exit with 1.
        EXPECT_EQ(r.exitCode, 2) << arguments;
        EXPECT_EQ(countLines(r.err), 1u) << arguments << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("vexmor-export: ", 0), 0u) << r.err;
        // The pack folder must not exist afterwards, so validation happens before any folder is
        // created.
        EXPECT_FALSE(fs::exists(out.path / "pack")) << arguments;
    }
}

TEST_F(ExporterFixture, AnUnwritableFolderIsAnErrorAndLeavesNoFile)
{
    writeFile(out.path / "file", { 1, 2, 3 });
    // The path goes through a regular file, so the pack folder cannot be created.
    const auto r = run("--slot 1 --midi " + quoted(out.path / "file" / "pack"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(countLines(r.err), 1u) << r.err;
    // Only the regular file made above remains.
    EXPECT_EQ(filesIn(out.path), 1u);

    // The first name is taken by a folder that a finished file cannot replace.
    fs::create_directories(out.path / "pack" / "Vexmor HANGAR 4AM pattern 1.mid" / "kept");
    const auto blocked = run("--slot 1 --midi " + quoted(out.path / "pack"));
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("pattern 1.mid"), std::string::npos) << blocked.err;
    // The two entries are the blocking folder and its "kept" folder, so no other clip and no
    // temporary file was left.
    EXPECT_EQ(filesIn(out.path / "pack"), 2u) << "nothing beside the folder that blocked it";
}

// Two bars of a preset whose mix stays below the limiters' ceiling: the own outputs add up to the main mix, and
// every file is exactly as long.
TEST_F(ExporterFixture, StemsAddUpToTheMainMix)
{
    // --bits 32 is needed here because readWav reads samples as 32-bit floats.
    const auto r = run("--slot " + std::to_string(quietSlot) + " --wav " + quoted(out.path) +
                       " --bars 2 --stems --bits 32 --rate 44100");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(out.path))
        files.push_back(e.path());
    // The main mix plus ten stems, one per bus after Main, and one printed line per file.
    ASSERT_EQ(files.size(), 11u) << r.out;
    EXPECT_EQ(countLines(r.out), 11u) << r.out;

    // True for stems; the main mix is the one file whose name contains " Main.wav".
    const auto stemName = [](const fs::path& p)
    { return p.filename().string().find(" Main.wav") == std::string::npos; };
    const auto mainFile = std::find_if_not(files.begin(), files.end(), stemName);
    ASSERT_NE(mainFile, files.end());
    const Wav main = readWav(*mainFile);
    ASSERT_EQ(main.channels, 2);
    EXPECT_EQ(main.rate, 44100);
    EXPECT_GT(main.frames(), 0u);

    std::vector<float> sum(main.samples.size(), 0.0f);
    float peak = 0.0f;
    for (const auto& file : files)
    {
        if (!stemName(file))
            continue;
        const Wav stem = readWav(file);
        // Stems must match the main mix frame for frame, or the index-by-index sum below would
        // misalign.
        ASSERT_EQ(stem.frames(), main.frames()) << file;
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += stem.samples[i];
    }
    float worst = 0.0f;
    for (std::size_t i = 0; i < sum.size(); ++i)
    {
        worst = std::max(worst, std::abs(sum[i] - main.samples[i]));
        peak = std::max(peak, std::abs(main.samples[i]));
    }
    // Above the ceiling a limiter would change the main mix, and the stems would no longer add up
    // to it.
    ASSERT_LT(peak, 0.96f) << "the test needs a mix below the limiters' ceiling";
    EXPECT_GT(peak, 0.1f);
    // The bound allows only float rounding left over from summing ten stems.
    EXPECT_LT(worst, 1.0e-5f);
}

// What a musician's tools read: sox for every format, python's wave module for integer samples.
TEST_F(ExporterFixture, WavFilesOtherReadersRead)
{
    struct Case
    {
        int rate;
        int bits;
    };
    for (const Case c : { Case { 44100, 16 }, Case { 48000, 24 }, Case { 96000, 32 } })
    {
        const auto folder = out.path / std::to_string(c.bits);
        const auto r = run("--slot 1 --bars 1 --wav " + quoted(folder) + " --rate " + std::to_string(c.rate) +
                           " --bits " + std::to_string(c.bits));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto file = folder / "Vexmor HANGAR 4AM Main.wav";
        // One 4/4 bar at 138 BPM.
        const long frames = std::lround(4 * 60.0 / 138.0 * c.rate);
        std::string sox;
        // Each soxi query prints one value per line: rate, channels, bits and sample count, so the
        // four outputs join to one expected string.
        for (const char* field : { "-r", "-c", "-b", "-s" })
        {
            const auto info = runProgram("soxi", std::string(field) + " " + quoted(file));
            EXPECT_EQ(info.exitCode, 0) << info.err;
            sox += info.out;
        }
        EXPECT_EQ(sox,
                  std::to_string(c.rate) + "\n2\n" + std::to_string(c.bits) + "\n" + std::to_string(frames) + "\n");
        if (c.bits == 32)
            continue; // the wave module reads integer samples only
        const auto python =
            runProgram("python3", "-c \"import sys, wave; w = wave.open(sys.argv[1]); print(w.getframerate(), "
                                  "w.getnchannels(), 8 * w.getsampwidth(), w.getnframes())\" " +
                                      quoted(file));
        EXPECT_EQ(python.out,
                  std::to_string(c.rate) + " 2 " + std::to_string(c.bits) + " " + std::to_string(frames) + "\n")
            << python.err;
    }
}

TEST_F(ExporterFixture, AnUnwritableWavFolderLeavesNoFile)
{
    // A folder holding the main mix's file name, with something inside it, so the file cannot
    // replace it.
    fs::create_directories(out.path / "Vexmor HANGAR 4AM Main.wav" / "kept");
    const auto r = run("--slot 1 --bars 1 --stems --wav " + quoted(out.path));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(countLines(r.err), 1u) << r.err;
    // The two entries are the blocking folder and its "kept" folder.
    EXPECT_EQ(filesIn(out.path), 2u) << "no stem and no temporary file beside the folder that blocked the mix";
}
