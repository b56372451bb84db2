/*
 * Checks the texts PanelView composes from a PanelSnapshot: the mode, preset and status lines from
 * screenLines, the LED text from ledText, and the tune displays from miniText. Most cases start
 * from factorySlot and change only the fields under test. Every expected string therefore also
 * pins the defaults: PTN PLAY, bank I, pattern 1-01, Bass Drum, shuffle 1, 120 BPM. The fixed
 * padding and the tab in the expected lines are part of what is compared. Zero-based fields such
 * as slot, group, ptn, track and shownMeasure are expected one-based on screen.
 */
#include "PanelView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vx::view
{
namespace
{
struct TextCase
{
    const char* name;
    std::function<void(PanelSnapshot&)> set;
    // The text the case expects.
    const char* text;
};

// A factory preset in slot 1, stopped, on the machine's own clock at 120 BPM.
PanelSnapshot factorySlot()
{
    // Default fields give slot 0, stopped, at 120 BPM on the internal clock; only the name and
    // genre are set.
    PanelSnapshot s;
    s.presetName = "HANGAR 4AM";
    s.factoryGenre = "TECHNO";
    return s;
}

TEST(Screen, ModeLineInEveryMode)
{
    const TextCase cases[] = {
        { "PTN PLAY", [](PanelSnapshot&) {}, "PTN PLAY   BANK I  PTN 1-01" },
        { "STEP WRITE names the instrument", [](PanelSnapshot& s) { s.mode = Mode::stepWrite; },
          "STEP WRITE BANK I  PTN 1-01 BD" },
        { "TAP WRITE on bank II",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::tapWrite;
              s.bank = 1;
              s.group = 2;
              s.ptn = 15;
              // group 2 and ptn 15 print as 3-16, and the instrument's short name ends STEP WRITE
              // and TAP WRITE lines.
              s.inst = RC;
          },
          "TAP WRITE  BANK II PTN 3-16 RC" },
        { "TRK PLAY shows the track",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              // In the track modes the line ends with the track, one-based, instead of a pattern.
              s.track = 2;
          },
          "TRK PLAY   BANK I  TRK 3" },
        { "TRK WRITE on bank II",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkWrite;
              s.bank = 1;
              s.track = 3;
          },
          "TRK WRITE  BANK II TRK 4" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s = factorySlot();
        c.set(s);
        EXPECT_EQ(screenLines(s)[0], c.text) << c.name;
    }
}

TEST(Screen, PresetLineMarksUnsavedEditsExceptOnInit)
{
    const TextCase cases[] = {
        { "a factory preset", [](PanelSnapshot&) {}, "P001 HANGAR 4AM" },
        { "edited", [](PanelSnapshot& s) { s.dirty = true; }, "P001 HANGAR 4AM*" },
        { "INIT, edited or not",
          [](PanelSnapshot& s)
          {
              s.initActive = true;
              s.dirty = true;
              // INIT drops the unsaved-edit asterisk. Slot 41 prints as P042.
              s.slot = 41;
          },
          "P042 INIT" },
        { "the last slot", [](PanelSnapshot& s) { s.slot = 399; }, "P400 HANGAR 4AM" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s = factorySlot();
        c.set(s);
        EXPECT_EQ(screenLines(s)[1], c.text) << c.name;
    }
}

TEST(Screen, StatusLineQuestionThenMessageThenGenreShuffleAndTempo)
{
    const TextCase cases[] = {
        { "the factory genre", [](PanelSnapshot&) {}, "TECHNO     SHUF 1   \t120 BPM" },
        { "a slot of the user's, shuffle 7, a fractional tempo",
          [](PanelSnapshot& s)
          {
              s.slotSaved = true;
              s.shuffle = 6;
              // slotSaved replaces the factory genre with USER. Shuffle 6 prints as 7, and 99.6
              // rounds to 100.
              s.tempo = 99.6f;
          },
          "USER       SHUF 7   \t100 BPM" },
        { "following the DAW", [](PanelSnapshot& s) { s.extTempo = 128.4f; }, "TECHNO     SHUF 1   \tDAW 128" },
        { "no genre outside the slots", [](PanelSnapshot& s) { s.slot = 400; }, "           SHUF 1   \t120 BPM" },
        { "a message hides the status", [](PanelSnapshot& s) { s.message = "SAVED"; }, "SAVED" },
        { "a question hides the message",
          [](PanelSnapshot& s)
          {
              s.message = "SAVED";
              s.pendingPrompt = "CLEAR PTN 1-01? ENTER";
          },
          "CLEAR PTN 1-01? ENTER" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s = factorySlot();
        c.set(s);
        const auto lines = screenLines(s);
        EXPECT_EQ(lines[2], c.text) << c.name;
        // Whatever the status line shows, the mode line is unchanged.
        EXPECT_EQ(lines[0], "PTN PLAY   BANK I  PTN 1-01") << c.name;
    }
}

TEST(Led, TempoMeasuresCursorAndKnobReadOut)
{
    const TextCase cases[] = {
        { "the tempo", [](PanelSnapshot&) {}, "120" },
        { "the tempo rounded", [](PanelSnapshot& s) { s.tempo = 87.5f; }, "88" },
        { "an external tempo", [](PanelSnapshot& s) { s.extTempo = 128.4f; }, "128" },
        { "the tempo in TRK PLAY while the TEMPO lamp is lit", [](PanelSnapshot& s) { s.mode = Mode::trkPlay; },
          "120" },
        { "TRK PLAY playing: the measure",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.tempoDisplay = false;
              s.trackLength = 12;
              s.playing = true;
              s.shownMeasure = 4;
          },
          "5" },
        { "TRK PLAY stopped: measure 1",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.tempoDisplay = false;
              s.trackLength = 12;
              s.shownMeasure = 4;
          },
          "1" },
        { "TRK PLAY on an empty track",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.tempoDisplay = false;
              s.playing = true;
          },
          "0" },
        { "outside TRK PLAY the tempo, lamp or not", [](PanelSnapshot& s) { s.tempoDisplay = false; }, "120" },
        { "TRK WRITE: the cursor, last three digits",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkWrite;
              // 1233 shows one-based as 1234, trimmed to its last three digits.
              s.cursor = 1233;
          },
          "234" },
        { "a knob at its middle",
          [](PanelSnapshot& s)
          {
              s.readoutShowing = true;
              s.readoutKnob = 31;
              s.knobValues[31] = 0.5f;
              // A showing read-out wins over the TRK WRITE cursor. 0.5 reads as 50, right-aligned
              // in three characters.
              s.mode = Mode::trkWrite;
          },
          " 50" },
        { "a knob at its top",
          [](PanelSnapshot& s)
          {
              s.readoutShowing = true;
              s.readoutKnob = 0;
              s.knobValues[0] = 1.0f;
          },
          "100" },
        { "no knob to read out",
          [](PanelSnapshot& s)
          {
              s.readoutShowing = true;
              // An index outside 0-31 reads as a right-aligned 0 instead of failing.
              s.readoutKnob = -1;
          },
          "  0" },
        { "a knob beyond the panel's",
          [](PanelSnapshot& s)
          {
              s.readoutShowing = true;
              s.readoutKnob = 32;
          },
          "  0" },
        { "a read-out that has run out",
          [](PanelSnapshot& s)
          {
              // Without readoutShowing, the stored knob is ignored and the tempo shows.
              s.readoutKnob = 31;
              s.knobValues[31] = 0.5f;
          },
          "120" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s;
        c.set(s);
        EXPECT_EQ(ledText(s), c.text) << c.name;
    }
}

TEST(MiniDisplays, SemitonesWithTheKnobsNameWhenWide)
{
    struct Case
    {
        float semitones;
        bool wide;
        const char* text;
    };
    const Case cases[] = {
        { 0.0f, true, "+0 ST TUNE" },  { 0.0f, false, "+0 ST" },        { -3.0f, false, "-3 ST" },
        { -3.0f, true, "-3 ST TUNE" }, { -0.4f, false, "+0 ST" },       { 2.5f, false, "+3 ST" },
        { 24.0f, false, "+24 ST" },    { -24.0f, true, "-24 ST TUNE" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(miniText(c.semitones, c.wide), c.text) << c.semitones << " " << c.wide;

    PanelSnapshot s;
    s.tunes[0] = -3.0f; // Bass Drum, wide
    s.tunes[5] = -3.0f; // Rim Shot, narrow
    // This overload takes tunes[i] and picks the width by instrument.
    EXPECT_EQ(miniText(s, 0), "-3 ST TUNE");
    EXPECT_EQ(miniText(s, 5), "-3 ST");
}
} // namespace
} // namespace vx::view
