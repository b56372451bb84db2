/*
 * Checks the lamp states PanelView derives from a PanelSnapshot. stepLamps gives a brightness for
 * each of the sixteen step keys, and functionLampLit says whether a function key's lamp is lit at
 * the snapshot's blink phase. scaleLamp and syncKeycapLit cover the scale lamps and the sync
 * keycap. The step cases follow the order in which the rules take precedence, from a key flash
 * down to each mode's display. The function-lamp loop advances blink by half periods to check both
 * phases and the return to the first.
 */
#include "Keys.h"
#include "PanelView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vx::view
{
namespace
{
// The sixteen step lamps as text: '1' fully lit, 'h' at half, '.' not drawn.
std::string lampsText(const PanelSnapshot& s)
{
    std::string text;
    for (float lamp : stepLamps(s))
        text += lamp == lampFull ? '1' : lamp == lampHalf ? 'h' : lamp == 0.0f ? '.' : '?';
    return text;
}

struct StepCase
{
    const char* name;
    std::function<void(PanelSnapshot&)> set;
    const char* lamps;
};

// A pattern row of the Bass Drum with strong step 1, normal steps 5, 9 and 11.
void bassDrumRow(PanelSnapshot& s)
{
    s.inst = BD;
    // 0b10100010001 sets bits 0, 4, 8 and 10, which are steps 1, 5, 9 and 11. The one strong bit
    // makes step 1 full and the rest half.
    s.instRow = 0b10100010001;
    s.instStrong = 0b1;
}

TEST(StepLamps, EachRuleInItsOrderOfPrecedence)
{
    const StepCase cases[] = {
        { "a flash shows its key alone, over an armed INSTRUMENT SELECT and a chain",
          [](PanelSnapshot& s)
          {
              s.flashTicks = 3;
              s.flashKey = 4;
              s.armed = keys::instrumentSelect;
              // Either the armed INSTRUMENT SELECT or the chain ending at 15 would light other
              // keys; the flash suppresses both.
              s.chainEnd = 15;
          },
          "....1..........." },
        { "INSTRUMENT SELECT lights the keys of the instrument, lit phase",
          [](PanelSnapshot& s)
          {
              s.armed = keys::instrumentSelect;
              s.inst = SD;
              // The chain is ignored while INSTRUMENT SELECT waits. blink defaults to the lit
              // phase.
              s.chainEnd = 15;
          },
          "..11............" },
        { "INSTRUMENT SELECT, dark phase",
          [](PanelSnapshot& s)
          {
              s.armed = keys::instrumentSelect;
              s.inst = SD;
              // One half period into the cycle is the dark phase.
              s.blink = blinkHalfPeriod;
          },
          "................" },
        { "INSTRUMENT SELECT, a single-key instrument",
          [](PanelSnapshot& s)
          {
              s.armed = keys::instrumentSelect;
              s.inst = CH;
              // Two half periods make a whole period, so this is seven ticks into a new cycle,
              // which the case expects to be lit. Closed Hi-Hat lights only key 12.
              s.blink = 2 * blinkHalfPeriod + 7;
          },
          "............1..." },
        { "PTN PLAY shows the chain 1-03..1-06",
          [](PanelSnapshot& s)
          {
              s.chainStart = 2;
              // Patterns count from zero: 2 through 5 are patterns 1-03 to 1-06 on keys 2-5.
              s.chainEnd = 5;
          },
          "..1111.........." },
        { "PTN PLAY playing: the played step goes dark inside the chain",
          [](PanelSnapshot& s)
          {
              s.chainStart = 2;
              s.chainEnd = 5;
              s.playing = true;
              // Inside the chain, the running light shows as the played key going dark.
              s.shownStep = 3;
          },
          "..1.11.........." },
        { "PTN PLAY playing: the played step lights outside the chain",
          [](PanelSnapshot& s)
          {
              s.chainStart = 2;
              s.chainEnd = 5;
              s.playing = true;
              // Outside the chain, the played key lights instead.
              s.shownStep = 9;
          },
          "..1111...1......" },
        { "PTN PLAY stopped ignores a stale step",
          [](PanelSnapshot& s)
          {
              s.chainStart = 2;
              s.chainEnd = 2;
              // Stopped, the leftover shownStep draws nothing.
              s.shownStep = 9;
          },
          "..1............." },
        { "PTN PLAY: a chain end before its start plays the start alone",
          [](PanelSnapshot& s)
          {
              s.chainStart = 6;
              // An end before the start collapses the chain to its start, pattern 6.
              s.chainEnd = 1;
          },
          "......1........." },
        { "PTN PLAY: a chain in another group lights nothing here",
          [](PanelSnapshot& s)
          {
              s.group = 1;
              s.chainStart = 2;
              // Patterns 2-5 belong to group 0, so none of them has a key in group 1.
              s.chainEnd = 5;
          },
          "................" },
        { "PTN PLAY: the chain of bank II, group 2",
          [](PanelSnapshot& s)
          {
              s.bank = 1;
              s.group = 1;
              // Patterns number bank * 48 + group * 16 + key. Here that is 78 to 81 in bank II,
              // group 2: 78 and 79 are keys 14 and 15, and 80 and 81 spill past this group.
              s.chainStart = 48 + 16 + 14;
              s.chainEnd = 48 + 16 + 17;
          },
          "..............11" },
        { "STEP WRITE stopped without an instrument picked: the selected pattern's key",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::stepWrite;
              s.ptn = 6;
              // Without stepArmed the row is ignored and ptn's key is shown.
              bassDrumRow(s);
          },
          "......1........." },
        { "STEP WRITE with an instrument: strong steps full, others half",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::stepWrite;
              s.stepArmed = true;
              bassDrumRow(s);
          },
          "1...h...h.h....." },
        { "TAP WRITE playing: the played step inverts, set or empty",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::tapWrite;
              s.playing = true;
              // Step 5 (index 4) is in the row, so the running light turns it dark.
              s.shownStep = 4;
              bassDrumRow(s);
          },
          "1.......h.h....." },
        { "TAP WRITE playing on an empty step lights it",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::tapWrite;
              s.playing = true;
              // Index 5 is empty, so the running light shows it fully lit.
              s.shownStep = 5;
              bassDrumRow(s);
          },
          "1...h1..h.h....." },
        { "steps at or beyond the last step stay dark, the played one too",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::stepWrite;
              s.playing = true;
              s.shownStep = 12;
              // Index 10, step 11 of the row, is dark at lastStep 10. So is the played index 12.
              s.lastStep = 10;
              bassDrumRow(s);
          },
          "1...h...h......." },
        { "TRK PLAY playing: the key of the played pattern",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.playing = true;
              // 83 is bank II, group 3, key 3, yet key 3 lights although the snapshot's bank and
              // group are both 0.
              s.currentPattern = 48 + 35;
          },
          "...1............" },
        { "TRK WRITE stopped: the key of the selected pattern",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkWrite;
              s.bank = 1;
              s.group = 2;
              s.ptn = 7;
              // Stopped in TRK WRITE, the selected ptn lights, not currentPattern.
              s.currentPattern = 3;
          },
          ".......1........" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s;
        c.set(s);
        EXPECT_EQ(lampsText(s), c.lamps) << c.name;
    }
}

struct FunctionCase
{
    const char* name;
    std::function<void(PanelSnapshot&)> set;
    int key;
    // The expected lamp at blink as set, and then one half period later.
    bool litInFirstPhase, litInSecondPhase;
};

TEST(FunctionLamps, EveryRowSteadyOrBlinking)
{
    // Builds a setter that changes only the mode, for rows that need nothing else.
    const auto mode = [](Mode m) { return [m](PanelSnapshot& s) { s.mode = m; }; };
    const FunctionCase cases[] = {
        { "TRACK 3 in TRK PLAY, steady",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.track = 2;
          },
          keys::track1 + 2, true, true },
        { "another track's key", mode(Mode::trkPlay), keys::track1 + 1, false, false },
        { "TRACK 1 in TRK WRITE blinks", mode(Mode::trkWrite), keys::track1, true, false },
        { "TRACK 1 in PTN PLAY", mode(Mode::ptnPlay), keys::track1, false, false },
        { "GROUP 2 in PTN PLAY, steady", [](PanelSnapshot& s) { s.group = 1; }, keys::patternGroup1 + 1, true, true },
        { "GROUP 2 in PTN PLAY on bank II",
          [](PanelSnapshot& s)
          {
              s.group = 1;
              // In PTN PLAY the group key is steady only on bank I; on bank II it stays dark.
              s.bank = 1;
          },
          keys::patternGroup1 + 1, false, false },
        { "GROUP 1 in TRK WRITE, steady", mode(Mode::trkWrite), keys::patternGroup1, true, true },
        { "GROUP 1 in STEP WRITE blinks", mode(Mode::stepWrite), keys::patternGroup1, true, false },
        { "GROUP 1 in TAP WRITE blinks", mode(Mode::tapWrite), keys::patternGroup1, true, false },
        { "GROUP 1 in TRK PLAY blinks, on bank II too",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.bank = 1;
          },
          keys::patternGroup1, true, false },
        { "another group's key", mode(Mode::stepWrite), keys::patternGroup3, false, false },
        { "EXT INST in PTN PLAY on bank II, group 1", [](PanelSnapshot& s) { s.bank = 1; }, keys::extInst, true, true },
        { "EXT INST on bank II, group 2",
          [](PanelSnapshot& s)
          {
              s.bank = 1;
              s.group = 1;
          },
          keys::extInst, false, false },
        { "EXT INST on bank II outside PTN PLAY",
          [](PanelSnapshot& s)
          {
              s.bank = 1;
              s.mode = Mode::stepWrite;
          },
          keys::extInst, false, false },
        { "TEMPO while the LED shows the tempo", mode(Mode::ptnPlay), keys::tempo, true, true },
        { "TEMPO while it shows measures", [](PanelSnapshot& s) { s.tempoDisplay = false; }, keys::tempo, false,
          false },
        { "AVAILABLE MEAS with its message", [](PanelSnapshot& s) { s.message = "AVAILABLE 880 MEAS"; },
          keys::availableMeas, true, true },
        { "AVAILABLE MEAS with another message", [](PanelSnapshot& s) { s.message = "SAVED"; }, keys::availableMeas,
          false, false },
        { "CYCLE GUIDE shows guide in TAP WRITE",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::tapWrite;
              s.guide = true;
              s.cycle = false;
          },
          keys::cycleGuide, true, true },
        { "CYCLE GUIDE without guide in TAP WRITE", mode(Mode::tapWrite), keys::cycleGuide, false, false },
        { "CYCLE GUIDE shows cycle elsewhere", mode(Mode::trkPlay), keys::cycleGuide, true, true },
        { "TAPE SYNC on MIDI clock", [](PanelSnapshot& s) { s.sync = 2; }, keys::tapeSync, true, true },
        { "TAPE SYNC on the internal clock", mode(Mode::ptnPlay), keys::tapeSync, false, false },
        { "LAST STEP armed blinks", [](PanelSnapshot& s) { s.armed = keys::lastStep; }, keys::lastStep, true, false },
        { "SHIFT unarmed", mode(Mode::ptnPlay), keys::shift, false, false },
        { "BACK unarmed", mode(Mode::ptnPlay), keys::back, false, false },
        { "armed blinking wins over a steady TEMPO lamp", [](PanelSnapshot& s) { s.armed = keys::tempo; }, keys::tempo,
          true, false },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s;
        c.set(s);
        EXPECT_EQ(functionLampLit(s, c.key), c.litInFirstPhase) << c.name;
        // The blink counter is only advanced, never wrapped, so a whole period later must match
        // the first phase again.
        s.blink += blinkHalfPeriod;
        EXPECT_EQ(functionLampLit(s, c.key), c.litInSecondPhase) << c.name;
        s.blink += blinkHalfPeriod;
        EXPECT_EQ(functionLampLit(s, c.key), c.litInFirstPhase) << c.name << ", a whole period later";
    }
}

TEST(PanelLamps, ScaleLampAndSyncKeycap)
{
    PanelSnapshot s;
    s.scale = 3;
    EXPECT_EQ(scaleLamp(s), 3);
    s.scale = 9; // never more than the four lamps
    // The scale lamp index is capped at 3, the last of the four lamps.
    EXPECT_EQ(scaleLamp(s), 3);
    EXPECT_FALSE(syncKeycapLit(s));
    s.sync = 1;
    // Only sync 1 lights the keycap.
    EXPECT_TRUE(syncKeycapLit(s));
    s.sync = 2; // MIDI clock is not the DAW
    EXPECT_FALSE(syncKeycapLit(s));
}
} // namespace
} // namespace vx::view
