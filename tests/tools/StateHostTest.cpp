/*
 * Drives the headless host process through runHost with render options and checks what it writes
 * back. One test restores a rich XML document, saves it as a binary block and as a document,
 * restores the block into a fresh instance and expects both saves to match byte for byte and to
 * contain every attribute and parameter the input had. Others check that a DAW-synced render plays
 * while unsynced or untriggered ones stay silent, that a program chosen before a restored state
 * leaves the state's knob values, and that bad options fail with a single line on stderr.
 */
#include "HostRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Every host process of this program keeps its presets in a temporary folder, never in the user's own.
class PresetFolderEnvironment : public testing::Environment
{
public:
    // SetUp runs once before the first test; overwriting the variable (the third argument 1)
    // replaces whatever the user's environment held, and every host process started afterwards
    // inherits it.
    void SetUp() override
    {
        folder = std::make_unique<TempDir>();
        setenv("XDG_CONFIG_HOME", folder->path.c_str(), 1);
    }
    void TearDown() override { folder.reset(); }

private:
    std::unique_ptr<TempDir> folder;
};
// Initialising this namespace-scope constant registers the environment during static
// initialisation, before RUN_ALL_TESTS; googletest takes ownership of the object, and the pointer
// itself is never read.
[[maybe_unused]] testing::Environment* const presetFolder =
    testing::AddGlobalTestEnvironment(new PresetFolderEnvironment);

// The XML text with every run of blanks and line breaks made one blank, so that wrapped attributes read in a row.
std::string oneLine(const std::string& text)
{
    // For example "a=\"1\"\n    b=\"2\"" becomes "a=\"1\" b=\"2\"", so expected tags can be
    // searched without knowing where the writer wraps its lines.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The framework's own base-64 form of bytes: the byte count, a full stop, then six bits a character, lowest first.
std::string frameworkBase64(const std::vector<std::uint8_t>& bytes)
{
    static const char table[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    std::string out = std::to_string(bytes.size()) + ".";
    // The bit count is rounded up to whole six-bit groups: 2 bytes are 16 bits, (16 + 5) / 6 = 3
    // characters, the last padded with two zero bits, giving "2." followed by three characters.
    const std::size_t chars = (bytes.size() * 8 + 5) / 6;
    for (std::size_t i = 0; i < chars; ++i)
    {
        int value = 0;
        // Bit number i * 6 + k is bit (bit % 8) of byte bit / 8 and lands at position k of the
        // character's value; bits past the last byte stay zero.
        for (std::size_t k = 0; k < 6; ++k)
        {
            const std::size_t bit = i * 6 + k;
            if (bit / 8 < bytes.size())
                value |= ((bytes[bit / 8] >> (bit % 8)) & 1) << k;
        }
        // The value is at most 63, so it stays within the table's 64 characters.
        out += table[value];
    }
    return out;
}

// A pattern memory with every field set: random masks and settings, tracks of several lengths.
std::vector<std::uint8_t> richPatternBlob()
{
    // A fixed seed makes every run build the same blob, so a failure repeats exactly.
    std::mt19937 random(31);
    std::vector<std::uint8_t> b { 1, 0, 0x58, 0x56 };
    // Appends a word lowest byte first: 0x01020304 becomes 04 03 02 01.
    const auto u32 = [&](std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // 96 records, each 25 random words followed by four bytes drawn from 1..16, 0..3, 0..6 and
    // 0..7.
    for (int p = 0; p < 96; ++p)
    {
        for (int k = 0; k < 25; ++k)
            u32(static_cast<std::uint32_t>(random()));
        // Inside a braced list the four random() calls are evaluated left to right, so the bytes
        // are the same with every compiler.
        b.insert(b.end(), { static_cast<std::uint8_t>(1 + random() % 16), static_cast<std::uint8_t>(random() % 4),
                            static_cast<std::uint8_t>(random() % 7), static_cast<std::uint8_t>(random() % 8) });
    }
    // Each length goes in two bytes, low first; the list takes in 0 and 1, and 300 and 896 need
    // the high byte: 896 is written as 0x80, 0x03.
    for (int length : { 8, 0, 17, 300, 896, 1, 95, 64 })
    {
        b.push_back(static_cast<std::uint8_t>(length & 0xff));
        b.push_back(static_cast<std::uint8_t>(length >> 8));
        // Each entry of a track is a value below 96.
        for (int m = 0; m < length; ++m)
            b.push_back(static_cast<std::uint8_t>(random() % 96));
    }
    return b;
}

// Parameter values each parameter holds exactly, written as the plug-in writes them.
std::vector<std::pair<std::string, std::string>> richParameters()
{
    std::vector<std::pair<std::string, std::string>> values;
    const char* tunes[] = { "bd_tune", "sd_tune", "lt_tune", "mt_tune", "ht_tune",
                            "rs_tune", "cp_tune", "hh_tune", "cc_tune", "rc_tune" };
    const char* units[] = { "bd_level", "bd_attack", "bd_decay", "sd_level",     "sd_decay", "sd_snappy",
                            "lt_level", "lt_decay",  "mt_level", "mt_decay",     "ht_level", "ht_decay",
                            "rs_level", "cp_level",  "hh_level", "ch_decay",     "oh_decay", "cc_level",
                            "rc_level", "cc_decay",  "rc_decay", "total_accent", "volume" };
    // n runs on across both loops: the tunes take n 0..9, giving -4.0 up to 4.0 and back to -4.0,
    // and the level knobs start at n = 10, so bd_level gets 0.125 and bd_attack 0.875.
    int n = 0;
    for (const char* id : tunes)
        values.emplace_back(id, std::to_string(n++ % 9 - 4) + ".0");
    for (const char* id : units)
        values.emplace_back(id, (n++ % 2 == 0) ? "0.125" : "0.875");
    values.emplace_back("tempo", "97.0");
    for (int s = 0; s < 10; ++s)
    {
        // Outputs alternate on and off; mutes are on only for s = 0, 3, 6 and 9.
        values.emplace_back("out_" + std::to_string(s), s % 2 == 0 ? "1.0" : "0.0");
        values.emplace_back("mute_" + std::to_string(s), s % 3 == 0 ? "1.0" : "0.0");
    }
    return values;
}

std::string richState(const std::string& blob)
{
    // The test searches the saved document for these same opening tags and the MIDI element as
    // whole strings, so the attribute order here is the order expected back.
    std::string xml = "<VexmorState stateVersion=\"1\" slot=\"287\" dirty=\"1\" editorScale=\"133\" mode=\"4\" "
                      "track=\"2\" inst=\"11\" tempoDisplay=\"0\">\n"
                      "<MACHINE version=\"1\" patterns=\"" +
                      blob + "\" chainStart=\"53\" chainEnd=\"60\" cycle=\"0\" sync2=\"2\" intTempo=\"97.5\">\n";
    for (const auto& [id, value] : richParameters())
        xml += "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>\n";
    xml += "<MIDI rx=\"5\" tx=\"3\" accVel=\"77\" cc=\"0\" pc=\"0\" out=\"1\" drag2=\"5\" carry=\"1\" recallOut=\"1\" "
           "notes=\"60,63,66,69,72,75,78,81,84,87,90\"/>\n</MACHINE>\n</VexmorState>\n";
    return xml;
}

HostResult render(const std::string& options)
{
    // Each call renders 1024 samples of the main output only, with the test's options after the
    // fixed ones.
    return runHost("render \"" + bundlePath() + "\" --samples 1024 --main-only " + options);
}

double peak(const Wav& wav)
{
    // Largest absolute sample over every channel and frame; 0.0 when the file has no samples.
    double p = 0.0;
    for (float s : wav.samples)
        p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}
} // namespace

TEST(HostState, EveryKindOfContentComesBackThroughTheBundle)
{
    TempDir dir;
    const std::string blob = frameworkBase64(richPatternBlob());
    const auto input = dir.path / "in.xml";
    std::ofstream(input) << richState(blob);

    // Restored from the document, saved as a block and as a document; the block restored into a fresh instance.
    auto r = render("--state-xml " + quoted(input) + " --save-state " + quoted(dir.path / "a.bin") +
                    " --save-state-xml " + quoted(dir.path / "a.xml") + " --out " + quoted(dir.path / "a.wav"));
    // The second render reads a.bin, so a failure here stops the test before it reads files that
    // were never written.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = render("--state " + quoted(dir.path / "a.bin") + " --save-state " + quoted(dir.path / "b.bin") +
               " --save-state-xml " + quoted(dir.path / "b.xml") + " --out " + quoted(dir.path / "b.wav"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string a = slurp(dir.path / "a.xml");
    // The second round, started from the block alone, must reproduce both forms exactly, so
    // neither the block nor the document path loses or reorders anything.
    EXPECT_EQ(slurp(dir.path / "b.xml"), a);
    EXPECT_EQ(slurp(dir.path / "b.bin"), slurp(dir.path / "a.bin"));

    const std::string doc = oneLine(a);
    const std::string expected[] = {
        "<VexmorState stateVersion=\"1\" slot=\"287\" dirty=\"1\" editorScale=\"133\" mode=\"4\" track=\"2\" "
        "inst=\"11\" tempoDisplay=\"0\">",
        "<MACHINE version=\"1\" patterns=\"" + blob +
            "\" chainStart=\"53\" chainEnd=\"60\" cycle=\"0\" sync2=\"2\" intTempo=\"97.5\">",
        "<MIDI rx=\"5\" tx=\"3\" accVel=\"77\" cc=\"0\" pc=\"0\" out=\"1\" drag2=\"5\" carry=\"1\" recallOut=\"1\" "
        "notes=\"60,63,66,69,72,75,78,81,84,87,90\"/>",
    };
    for (const auto& part : expected)
        EXPECT_NE(doc.find(part), std::string::npos) << part.substr(0, 200);
    for (const auto& [id, value] : richParameters())
        EXPECT_NE(doc.find("<PARAM id=\"" + id + "\" value=\"" + value + "\"/>"), std::string::npos) << id;
}

TEST(HostState, ADawSyncedRenderPlaysTheMachinesPatterns)
{
    TempDir dir;
    const auto wav = dir.path / "synced.wav";
    const auto state = dir.path / "synced.xml";
    // Factory slot 1 at its own tempo, 138 BPM: one bar is 4 * 60 / 138 s.
    auto r = render("--program 0 --sync daw --bpm machine --play-from 0 --bars 1 --out " + quoted(wav) +
                    " --save-state-xml " + quoted(state));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Wav synced = readWav(wav);
    // 4 * 60 / 138 * 48000 is 83478.26, so the render must hold 83478 frames.
    EXPECT_EQ(synced.frames(), static_cast<std::size_t>(std::llround(4 * 60.0 / 138.0 * 48000)));
    EXPECT_GT(peak(synced), 0.1);
    // The --sync daw choice must be recorded in the saved document as sync2 set to 1.
    EXPECT_NE(oneLine(slurp(state)).find("sync2=\"1\""), std::string::npos);

    // The same machine on its own clock waits for its START key, and with DAW sync it waits for the transport.
    for (const std::string options : { "--program 0 --bars 1", "--program 0 --sync daw --bars 1" })
    {
        ASSERT_EQ(render(options + " --out " + quoted(wav)).exitCode, 0) << options;
        // A peak of exactly 0.0 demands pure silence, not just a quiet render.
        EXPECT_EQ(peak(readWav(wav)), 0.0) << options;
    }
}

// A DAW reopening a session selects the session's program first, then restores the state: a knob turned after that
// program was chosen keeps the state's value, also once blocks have been played and their news has reached the host.
TEST(HostState, AProgramSelectedBeforeTheStateLeavesTheStatesKnobs)
{
    TempDir dir;
    const auto wav = dir.path / "x.wav";
    const auto document = dir.path / "edited.xml";
    const auto session = dir.path / "session.state";
    const auto reopened = dir.path / "reopened.xml";
    // decayIn gives -1 when the document has no bd_decay entry, which the following assertion
    // turns into a failure.
    const std::regex decay("<PARAM id=\"bd_decay\" value=\"([^\"]*)\"/>");
    const auto decayIn = [&](const std::filesystem::path& file)
    {
        std::smatch found;
        const std::string text = slurp(file);
        return std::regex_search(text, found, decay) ? std::stod(found[1]) : -1.0;
    };
    constexpr double turned = 0.9;

    ASSERT_EQ(render("--program 4 --out " + quoted(wav) + " --save-state-xml " + quoted(document)).exitCode, 0);
    const double preset = decayIn(document);
    ASSERT_GE(preset, 0.0);
    // The preset's value must differ from 0.9 by more than 0.1; otherwise the final check would
    // pass even if the state were ignored.
    ASSERT_GT(std::fabs(preset - turned), 0.1);
    const std::string text = slurp(document);
    // Only bd_decay's value is rewritten, to the turned value, and the edited document is then
    // restored and saved as a binary session.
    std::ofstream(document) << std::regex_replace(text, decay, "<PARAM id=\"bd_decay\" value=\"0.9\"/>");
    ASSERT_EQ(render("--state-xml " + quoted(document) + " --out " + quoted(wav) + " --save-state " + quoted(session))
                  .exitCode,
              0);

    // The program comes before the state on the same command line, the order a DAW uses when it
    // reopens a session.
    const auto r = render("--program 4 --state " + quoted(session) + " --out " + quoted(wav) + " --save-state-xml " +
                          quoted(reopened));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(decayIn(reopened), turned, 1e-6);
}

TEST(HostState, WrongStateOptionsGetOneLineAndAFailure)
{
    TempDir dir;
    const auto notXml = dir.path / "not.xml";
    std::ofstream(notXml) << "not xml";
    const struct
    {
        std::string options;
        std::string message;
    } cases[] = {
        { "--sync sideways", "--sync needs internal, daw or midi" },
        { "--state-xml " + quoted(dir.path / "missing.xml"), "cannot read an XML document" },
        { "--state-xml " + quoted(notXml), "cannot read an XML document" },
        { "--state " + quoted(dir.path / "missing.bin"), "cannot read state file" },
        { "--bars 20000", "--bars needs a number" },
        { "--bars 9000 --bpm 10", "is longer than 3600 s" },
    };
    for (const auto& c : cases)
    {
        const auto r = render(c.options + " --out " + quoted(dir.path / "x.wav"));
        EXPECT_EQ(r.exitCode, 1) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
        // Exactly one line break in stderr means the message is a single line ending in a newline.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.options;
    }
}
