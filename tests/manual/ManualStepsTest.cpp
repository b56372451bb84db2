// The manual's key sequences, pressed through the front-panel controller. Each row is a sequence as a chapter writes
// it, the keys pressed before it to get where the chapter is (from an empty machine, stopped, preset 010 loaded),
// whether the machine runs, and what the chapter says happens. A second test reads the chapters: a sequence that no
// row presses, or a row whose sequence no chapter holds any more, fails, so the manual cannot teach what the machine
// does not do.
#include "KeySequence.h"
#include "PanelFixture.h"
#include "PatternIndex.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace vx::test
{
namespace
{
// Declared ahead of Row so that Row's function members can take the fixture before its definition.
class ManualSteps;

// The keys string must match a code span of a chapter exactly, character for character, because
// the coverage test compares the strings as they stand.
struct Row
{
    std::string keys;                             // as the manual writes it
    std::string before;                           // pressed first, stopped; empty for none
    bool playing = false;                         // START and one block after the keys before
    std::optional<std::string> screen;            // the screen's bottom line after the last key, when the text says it
    // The row test calls this without checking it, so every row in the table sets one. Rows that
    // claim only a screen line pass nothing().
    std::function<void(ManualSteps&)> check;      // what else the text says
    // Left empty by default; the row test calls it only when set, before any key is pressed.
    std::function<void(ManualSteps&)> prepare {}; // the machine's content before anything is pressed
};

// GoogleTest finds this printer by argument-dependent lookup. A failing row is then shown by its
// sequence, its prelude and whether it was playing, not as raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << '"' << row.keys << '"' << (row.before.empty() ? "" : " after \"" + row.before + '"')
         << (row.playing ? " while playing" : "");
}

// The row test sets host.slot to this before it presses anything. So BACK and FWD in step write
// expect loads of slots 8 and 10, and SHIFT+SAVE expects a save to slot 9.
constexpr int loadedSlot = 9; // preset 010
// Patterns are indexed from zero in groups of 16, so 1-05 is index 4. For the same reason 2-01 is
// 16 and 2-05 is 16 + 4 in the rows below.
constexpr int pattern105 = 4;

// Both the fixture and the parameter holder. The using lines make Panel's members reachable from
// the free check builders and the table lambdas, which take the fixture by reference.
class ManualSteps : public Panel, public ::testing::WithParamInterface<Row>
{
public:
    // Parses the manual's notation and sends each press to the controller in order, with its shift
    // and alt flags. Empty text presses nothing. ASSERT_TRUE returns only from this function, so a
    // sequence that fails to parse fails the test while the caller carries on.
    void pressAll(const std::string& text)
    {
        if (text.empty())
            return;
        const auto presses = manual::parseKeys(text);
        ASSERT_TRUE(presses) << text;
        for (const auto& p : *presses)
            control.press(p.key, p.shift, p.alt);
    }

    // Pattern 1-05 with a strong Bass Drum on steps 1 and 9, picked for step writing with the Bass Drum.
    void writeBassDrum() { pressAll("SHIFT+TEMPO, STEP 5, INSTRUMENT SELECT, STEP 1, STEP 1, STEP 1, STEP 9, STEP 9"); }

    using Panel::bits;
    using Panel::control;
    using Panel::fillTrack;
    using Panel::host;
    using Panel::measuresOf;
    using Panel::pattern;
    using Panel::rowOf;
    using Panel::sequencer;
    using Panel::strongOf;
    using Panel::track;

    // Set by the dialog callbacks that the row test installs. SHIFT+VERIFY and SHIFT+LOAD rows
    // read them to see that the controller asked for the rename or preset-list dialog.
    bool renameOpened = false;
    bool presetListOpened = false;
};

using Check = std::function<void(ManualSteps&)>;

// Each check builder returns a lambda that captures its expected values by copy, so the table
// entry stays valid after the builder returns. For example, PATTERN PLAY 1 then Ctrl+STEP 3
// expects a chain from 0 to 2.
Check chain(int start, int end)
{
    return [=](ManualSteps& m)
    {
        EXPECT_EQ(m.sequencer->chainStart.load(), start);
        EXPECT_EQ(m.sequencer->chainEnd.load(), end);
    };
}

Check mode(Mode expected)
{
    return [=](ManualSteps& m) { EXPECT_EQ(m.control.mode(), expected); };
}

// Compares the key the controller is waiting on. The last rows pass HardwareControl::none to show
// that a second press of a waiting key cancels the wait.
Check armedKey(int key)
{
    return [=](ManualSteps& m) { EXPECT_EQ(m.control.armed(), key); };
}

// The masks are built once, when the table is built, from step numbers as the STEP keys press
// them. For example, { 1, 5, 9, 13 } with strong { 1 } follows from STEP 1 pressed twice.
Check bassDrumOf105(std::initializer_list<int> steps, std::initializer_list<int> strongSteps)
{
    const auto row = ManualSteps::bits(steps), strong = ManualSteps::bits(strongSteps);
    return [=](ManualSteps& m)
    {
        EXPECT_EQ(m.rowOf(pattern105, BD), row);
        EXPECT_EQ(m.strongOf(pattern105, BD), strong);
    };
}

// Track 1 is index 0; measures holds pattern indices. For example, SHIFT+TRACK PLAY 1, STEP 5,
// ENTER gives { 4 } with the cursor on 1.
Check track1(std::vector<int> measures, int cursor)
{
    return [=](ManualSteps& m)
    {
        EXPECT_EQ(m.measuresOf(0), measures);
        EXPECT_EQ(m.control.cursor(), cursor);
    };
}

// For rows whose only claim is the screen line.
Check nothing()
{
    return [](ManualSteps&) {};
}

// A free function so it fits Row::prepare. In its sequence the first STEP 1 answers INSTRUMENT
// SELECT by picking Bass Drum. The next two presses of STEP 1, and both of STEP 9, write those
// steps strong, giving row { 1, 9 } and strong { 1, 9 }.
void writeBassDrum(ManualSteps& m)
{
    m.writeBassDrum();
}

// A function-local static, built on the first call. Both the parameterised suite and the coverage
// test read this one table.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table {
        // Starting and stopping.
        { "START", "", false, std::nullopt, [](ManualSteps& m) { EXPECT_TRUE(m.sequencer->startRequest.load()); } },
        { "STOP/CONT", "", true, std::nullopt, [](ManualSteps& m) { EXPECT_TRUE(m.sequencer->stopRequest.load()); } },
        { "STOP/CONT", "", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_TRUE(m.sequencer->continueRequest.load()); } },

        // Playing patterns.
        { "PATTERN PLAY 1", "SHIFT+TEMPO", false, "PTN 1-01",
          [](ManualSteps& m)
          {
              mode(Mode::ptnPlay)(m);
              chain(0, 0)(m);
          } },
        { "PATTERN PLAY 2", "", false, "PTN 2-01", chain(16, 16) },
        { "PATTERN PLAY 3", "", false, "PTN 3-01", chain(32, 32) },
        { "PATTERN PLAY 4", "", false, "PATTERN 4", chain(48, 48) },
        { "STEP 7", "PATTERN PLAY 1", false, std::nullopt, chain(6, 6) },
        { "BACK", "PATTERN PLAY 1, STEP 7", false, std::nullopt, chain(5, 5) },
        { "FWD", "PATTERN PLAY 1, STEP 7", false, std::nullopt, chain(7, 7) },
        { "SHIFT+FWD", "PATTERN PLAY 1, STEP 7", false, "BANK II", chain(54, 54) },
        { "PATTERN PLAY 1, Ctrl+STEP 3", "", false, std::nullopt, chain(0, 2) },
        { "TEMPO", "", false, "DISPLAY: MEASURE (IN TRACK MODES)",
          [](ManualSteps& m) { EXPECT_FALSE(m.control.tempoDisplay()); } },

        // The modes.
        { "SHIFT+TEMPO", "", false, "PATTERN WRITE: STEP", mode(Mode::stepWrite) },
        { "SHIFT+BACK", "", false, "PATTERN WRITE: TAP", mode(Mode::tapWrite) },
        { "TRACK PLAY 1", "", false, std::nullopt, mode(Mode::trkPlay) },
        { "TRACK PLAY 1", "SHIFT+TRACK PLAY 1", false, std::nullopt, mode(Mode::trkPlay) },
        { "TRACK PLAY 4", "", false, std::nullopt, [](ManualSteps& m) { EXPECT_EQ(m.control.track(), 3); } },
        { "SHIFT+TRACK PLAY 1", "", false, "TRACK 1 WRITE: PICK PTN, ENTER", mode(Mode::trkWrite) },

        // Step writing.
        { "SHIFT+TEMPO, STEP 5", "", false, "WRITE 1-05: PICK INSTRUMENT, CLICK STEPS",
          [](ManualSteps& m)
          {
              EXPECT_EQ(m.control.selectedPattern(), pattern105);
              // Picking a pattern in step write also narrows the chain to that one pattern.
              chain(pattern105, pattern105)(m);
          } },
        { "SHIFT+PATTERN PLAY 2", "", false, std::nullopt,
          [](ManualSteps& m)
          {
              mode(Mode::stepWrite)(m);
              m.pressAll("STEP 5");
              // The manual's sequence stops at SHIFT+PATTERN PLAY 2, so the check presses STEP 5
              // itself. This shows that the step keys now pick from group 2: 2-05 is 16 + 4.
              EXPECT_EQ(m.control.selectedPattern(), 16 + 4);
          } },
        { "INSTRUMENT SELECT", "SHIFT+TEMPO, STEP 5", false, "INSTRUMENT SELECT: PICK A KEY",
          armedKey(keys::instrumentSelect) },
        { "INSTRUMENT SELECT, STEP 1", "SHIFT+TEMPO, STEP 5", false, "INSTRUMENT: Bass Drum: CLICK STEPS",
          [](ManualSteps& m)
          {
              EXPECT_EQ(m.control.inst(), BD);
              EXPECT_TRUE(m.control.stepArmed());
          } },
        { "STEP 1, STEP 1, STEP 5, STEP 9, STEP 13", "SHIFT+TEMPO, STEP 5, INSTRUMENT SELECT, STEP 1", false,
          std::nullopt, bassDrumOf105({ 1, 5, 9, 13 }, { 1 }) },
        { "INSTRUMENT SELECT, STEP 3", "SHIFT+TEMPO, STEP 5", false, "INSTRUMENT: Snare Drum: CLICK STEPS",
          [](ManualSteps& m) { EXPECT_EQ(m.control.inst(), SD); } },
        { "STEP 5", "SHIFT+TEMPO, STEP 5, INSTRUMENT SELECT, STEP 3", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.rowOf(pattern105, SD), ManualSteps::bits({ 5 })); } },
        { "STEP 13", "SHIFT+TEMPO, STEP 5, INSTRUMENT SELECT, STEP 3", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.rowOf(pattern105, SD), ManualSteps::bits({ 13 })); } },
        { "INSTRUMENT SELECT, ENTER", "SHIFT+TEMPO, STEP 5", false, "TOTAL ACCENT: CLICK STEPS",
          [](ManualSteps& m)
          {
              EXPECT_EQ(m.control.inst(), accentRow);
              // Writing a step after the instrument check shows that ENTER chose the accent row
              // for writing, not just the screen text.
              m.pressAll("STEP 1");
              EXPECT_EQ(m.rowOf(pattern105, accentRow), ManualSteps::bits({ 1 }));
          } },
        { "INSTRUMENT SELECT, STEP 3, STEP 13, Ctrl+STEP 13", "SHIFT+TEMPO, STEP 5", false, "FLAM ON",
          [](ManualSteps& m)
          {
              EXPECT_EQ(m.rowOf(pattern105, SD), ManualSteps::bits({ 13 }));
              // Ctrl+STEP 13 marks the already written step 13 as a flam and leaves the snare row
              // as it was.
              EXPECT_EQ(m.pattern(pattern105).flamSteps.load(), ManualSteps::bits({ 13 }));
          } },
        { "SHUFFLE/FLAM, STEP 13", "SHIFT+TEMPO, STEP 5", false, "FLAM 5 (36 MS)",
          [](ManualSteps& m) { EXPECT_EQ(m.pattern(pattern105).flam.load(), 4); } },
        { "LAST STEP, STEP 12", "SHIFT+TEMPO, STEP 5", false, "LAST STEP 12",
          [](ManualSteps& m) { EXPECT_EQ(m.pattern(pattern105).lastStep.load(), 12); } },
        { "SCALE", "SHIFT+TEMPO, STEP 5", false, "SCALE 1/16 TRIPLET",
          [](ManualSteps& m) { EXPECT_EQ(m.pattern(pattern105).scale.load(), 1); } },
        { "SHUFFLE/FLAM, STEP 3", "SHIFT+TEMPO, STEP 5", false, "SHUFFLE 3",
          [](ManualSteps& m) { EXPECT_EQ(m.pattern(pattern105).shuffle.load(), 2); } },
        { "CLEAR, STEP 5", "", false, "CLEAR PTN 1-05? ENTER", bassDrumOf105({ 1, 9 }, { 1, 9 }), writeBassDrum },
        { "ENTER", "CLEAR, STEP 5", false, "CLEARED", bassDrumOf105({}, {}), writeBassDrum },
        // Another key forgets the question: ENTER after it clears nothing (step key 7 writes its own step).
        { "ENTER", "CLEAR, STEP 5, STEP 7", false, std::nullopt, bassDrumOf105({ 1, 7, 9 }, { 1, 9 }), writeBassDrum },
        { "CLEAR, STEP 1", "", true, "CLEARED BD", bassDrumOf105({}, {}), writeBassDrum },
        { "CLEAR, ENTER", "", false, "CLEARED PTN 1-05", bassDrumOf105({}, {}), writeBassDrum },
        { "CLEAR, PATTERN PLAY 2", "", false, "CLEARED PTN 2-01",
          [](ManualSteps& m) { EXPECT_EQ(m.rowOf(16, BD), 0u); },
          [](ManualSteps& m) { m.pattern(16).set(BD, 0, Pattern::stepOn); } },
        { "SHIFT+COPY, STEP 7, ENTER", "", false, "COPIED",
          [](ManualSteps& m)
          {
              EXPECT_EQ(m.rowOf(6, BD), ManualSteps::bits({ 1, 9 }));
              EXPECT_EQ(m.strongOf(6, BD), ManualSteps::bits({ 1, 9 }));
          },
          writeBassDrum },
        { "PATTERN PLAY 1, SHIFT+TEMPO, STEP 6", "", false, "WRITE 1-06: PICK INSTRUMENT, CLICK STEPS",
          [](ManualSteps& m) { EXPECT_EQ(m.control.selectedPattern(), 5); }, writeBassDrum },
        { "BACK", "SHIFT+TEMPO", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.host.loads, std::vector<int> { loadedSlot - 1 }); } },
        { "FWD", "SHIFT+TEMPO", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.host.loads, std::vector<int> { loadedSlot + 1 }); } },

        // Tap writing.
        { "SHIFT+BACK, STEP 5", "", false, "TAP 1-05: START, THEN TAP", chain(pattern105, pattern105) },
        { "CYCLE GUIDE", "SHIFT+BACK", false, "GUIDE ON", [](ManualSteps& m) { EXPECT_TRUE(m.sequencer->guide); } },
        { "CLEAR, STEP 1", "SHIFT+BACK, STEP 5", true, "CLEARED BD",
          [](ManualSteps& m) { EXPECT_EQ(m.rowOf(pattern105, BD), 0u); },
          [](ManualSteps& m) { m.pattern(pattern105).set(BD, 0, Pattern::stepOn); } },

        // Tracks.
        { "CYCLE GUIDE", "TRACK PLAY 1", false, "CYCLE PLAY OFF",
          [](ManualSteps& m) { EXPECT_FALSE(m.sequencer->cycle); } },
        { "TEMPO", "TRACK PLAY 1", false, "DISPLAY: MEASURE",
          [](ManualSteps& m) { EXPECT_FALSE(m.control.tempoDisplay()); } },
        { "STEP 5", "SHIFT+TRACK PLAY 1", false, "PTN 1-05: ENTER TO ADD", track1({}, 0) },
        { "PATTERN PLAY 2", "SHIFT+TRACK PLAY 1", false, "GROUP 2: PICK PTN 1-16, ENTER", mode(Mode::trkWrite) },
        { "PATTERN PLAY 4", "SHIFT+TRACK PLAY 1", false, "PTN 1-01: ENTER TO WRITE",
          [](ManualSteps& m) { EXPECT_EQ(m.control.selectedPattern(), 48); } },
        { "ENTER", "SHIFT+TRACK PLAY 1, STEP 5", false, "MEAS 1 = 1-05", track1({ 4 }, 1) },
        { "STEP 1, ENTER, ENTER, ENTER", "SHIFT+TRACK PLAY 1, STEP 5, ENTER", false, "MEAS 4 = 1-01",
          track1({ 4, 0, 0, 0 }, 4) },
        { "BACK", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, ENTER", false, std::nullopt, track1({ 4, 4 }, 1) },
        { "FWD", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, ENTER, BACK, BACK", false, std::nullopt, track1({ 4, 4 }, 1) },
        { "SHIFT+STEP 1, SHIFT+STEP 2, ENTER", "SHIFT+TRACK PLAY 1", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.control.cursor(), 11); }, [](ManualSteps& m) { m.fillTrack(0, 20); } },
        { "SHIFT+STEP 1, SHIFT+STEP 2, ENTER", "SHIFT+TRACK PLAY 1", false, std::nullopt,
          [](ManualSteps& m) { EXPECT_EQ(m.control.cursor(), 5); }, [](ManualSteps& m) { m.fillTrack(0, 5); } },
        { "SHIFT+INS", "SHIFT+TRACK PLAY 1, STEP 1, ENTER, ENTER, BACK, STEP 5", false, "INSERTED 1-05",
          track1({ 0, 4, 0 }, 1) },
        { "SHIFT+DEL", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, STEP 1, ENTER, BACK", false, "DELETED MEAS 2",
          track1({ 4 }, 1) },
        { "SHIFT+CYCLE GUIDE", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, ENTER, ENTER, BACK, BACK", false, "LAST MEAS 1",
          track1({ 4 }, 1) },
        { "CLEAR, TRACK PLAY 1, ENTER", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, ENTER", false, "TRACK CLEARED",
          track1({}, 0) },
        { "AVAILABLE MEAS", "SHIFT+TRACK PLAY 1, STEP 5, ENTER, ENTER, ENTER, ENTER", false, "AVAILABLE MEAS 892",
          nothing() },
        { "ENTER", "SHIFT+TRACK PLAY 1, STEP 5", false, "MEMORY FULL (896 MEAS)",
          [](ManualSteps& m) { EXPECT_EQ(m.track(0).size(), Track::maxMeasures); },
          [](ManualSteps& m) { m.fillTrack(0, Track::maxMeasures); } },

        // Presets.
        { "SHIFT+SAVE", "", false, "SAVE TO 010? ENTER", [](ManualSteps& m) { EXPECT_TRUE(m.host.saves.empty()); } },
        { "SHIFT+SAVE, ENTER", "", false, "SAVED",
          [](ManualSteps& m) { EXPECT_EQ(m.host.saves, std::vector<int> { loadedSlot }); } },
        { "ENTER", "SHIFT+SAVE, STEP 1", false, std::nullopt,
          [](ManualSteps& m)
          {
              EXPECT_TRUE(m.host.saves.empty());
              // STEP 1 after SHIFT+SAVE drops the question. The following ENTER therefore saves
              // nothing, and no prompt is left waiting.
              EXPECT_EQ(m.control.pendingPrompt(), "");
          } },
        { "ENTER", "SHIFT+SAVE, SHIFT", false, "SAVED",
          [](ManualSteps& m) { EXPECT_EQ(m.host.saves, std::vector<int> { loadedSlot }); } },
        { "SHIFT+LOAD", "", false, std::nullopt, [](ManualSteps& m) { EXPECT_TRUE(m.presetListOpened); } },
        { "SHIFT+VERIFY", "", false, std::nullopt, [](ManualSteps& m) { EXPECT_TRUE(m.renameOpened); } },

        // Sync, MIDI out.
        { "TAPE SYNC", "", false, "SYNC: DAW", [](ManualSteps& m) { EXPECT_EQ(m.sequencer->sync.load(), 1); } },
        { "TAPE SYNC", "TAPE SYNC", false, "SYNC: MIDI CLOCK",
          [](ManualSteps& m) { EXPECT_EQ(m.sequencer->sync.load(), 2); } },
        { "TAPE SYNC", "TAPE SYNC, TAPE SYNC", false, "SYNC: INTERNAL",
          [](ManualSteps& m) { EXPECT_EQ(m.sequencer->sync.load(), 0); } },
        { "SHIFT+PATTERN PLAY 4", "", false, "EXT INST: MIDI OUT ON",
          [](ManualSteps& m) { EXPECT_TRUE(m.host.midiOut); } },

        // A key that waits stops waiting when pressed again.
        { "LAST STEP", "LAST STEP", false, std::nullopt, armedKey(HardwareControl::none) },
        { "SHUFFLE/FLAM", "SHUFFLE/FLAM", false, std::nullopt, armedKey(HardwareControl::none) },
        { "CLEAR", "CLEAR", false, std::nullopt, armedKey(HardwareControl::none) },
        { "INSTRUMENT SELECT", "INSTRUMENT SELECT", false, std::nullopt, armedKey(HardwareControl::none) },
    };
    return table;
}

// Order for each row: set the loaded slot, install the dialog flags, run prepare, press the
// prelude while stopped, start playing if asked, blank the screen, press the keys, then compare
// the screen and run the check. Blanking the screen first means a screen expectation can only be
// met by a message the keys themselves produced.
TEST_P(ManualSteps, DoWhatTheManualSays)
{
    const Row& row = GetParam();
    host.slot = loadedSlot;
    control.setDialogs({ [this] { renameOpened = true; }, [this] { presetListOpened = true; } });
    if (row.prepare)
        row.prepare(*this);
    pressAll(row.before);
    // Starts only after the prelude, so prelude keys always act on a stopped machine.
    if (row.playing)
        startPlaying();
    control.show("", 0);
    pressAll(row.keys);
    if (row.screen)
    {
        EXPECT_EQ(control.screenMessage(), *row.screen);
    }
    row.check(*this);
}

// One test instance per table row, in table order.
INSTANTIATE_TEST_SUITE_P(Manual, ManualSteps, ::testing::ValuesIn(rows()));

// The manual's pages, without the reference pages that their generator writes by pressing the keys itself.
std::vector<std::filesystem::path> chapters()
{
    std::vector<std::filesystem::path> pages;
    // The rfind test with position 0 checks for a prefix. Only pages whose stem starts with
    // reference- are left out. Directory order does not matter, because the results end in a set.
    for (const auto& entry : std::filesystem::directory_iterator(VEXMOR_MANUAL_DIR))
        if (entry.path().extension() == ".md" && entry.path().stem().string().rfind("reference-", 0) != 0)
            pages.push_back(entry.path());
    return pages;
}

// Every inline code span of the pages that reads as a key sequence.
std::set<std::string> sequencesInTheManual()
{
    // Group 1 is the text between a pair of backticks. Empty spans do not match. Spans that
    // parseKeys rejects are ignored, so ordinary code spans in the prose do not count.
    static const std::regex code("`([^`]+)`");
    std::set<std::string> found;
    for (const auto& page : chapters())
    {
        // A page that fails to open reads as empty text and adds nothing.
        std::ifstream in(page);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), code); it != std::sregex_iterator(); ++it)
            if (manual::parseKeys((*it)[1].str()))
                found.insert((*it)[1].str());
    }
    return found;
}

// Compares the two sets both ways. The assertion stops at once when no sequence was found, for
// example when the manual directory is wrong, instead of reporting every row as taught nowhere.
TEST(Manual, EveryKeySequenceItTeachesIsPressedByATest)
{
    const auto inManual = sequencesInTheManual();
    ASSERT_FALSE(inManual.empty());
    std::set<std::string> tested;
    // Several rows press the same keys with different preludes, for example ENTER and STOP/CONT.
    // The set keeps one copy of each, so each count below is 0 or 1.
    for (const Row& row : rows())
        tested.insert(row.keys);
    for (const auto& keys : inManual)
        EXPECT_TRUE(tested.count(keys) == 1) << "the manual teaches `" << keys << "`, which no row presses";
    for (const auto& keys : tested)
        EXPECT_TRUE(inManual.count(keys) == 1) << "a row presses `" << keys << "`, which the manual no longer holds";
}
} // namespace
} // namespace vx::test
