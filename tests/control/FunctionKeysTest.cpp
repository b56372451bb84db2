/*
 * Tests of the panel's function keys, driven through the Panel fixture. Each test presses keys,
 * checks the screen line each press leaves, and then reads the control's mode, armed key,
 * selection and cursor, the sequencer's atomics, the patterns and tracks, and the host's flags. A
 * press marked held has SHIFT down; one marked ctrl has CTRL down. The tests start where the
 * fixture leaves the machine, which is PTN PLAY with nothing armed, and the pattern and track
 * indices follow the fixture's numbering.
 */
#include "PanelFixture.h"

namespace vx::test
{
namespace
{
namespace k = keys;

using FunctionKeys = Panel;

TEST_F(FunctionKeys, LatchedShiftWaitsThroughStartStopScaleAndEnter)
{
    for (int survivor : { k::start, k::stopContinue, k::scale, k::enter })
    {
        // The mode is set again on each pass because the previous pass ended in TRK WRITE.
        control.setMode(Mode::ptnPlay);
        press(k::shift);
        press(survivor);
        EXPECT_EQ(control.armed(), k::shift) << survivor;
        // TRACK 2 with SHIFT still latched means track write; in PTN PLAY without SHIFT the same
        // key only plays the track.
        press(k::track1 + 1);
        EXPECT_EQ(control.mode(), Mode::trkWrite) << survivor;
        EXPECT_EQ(control.armed(), HardwareControl::none);
    }
    // SHIFT twice lets go of it.
    press(k::shift);
    press(k::shift);
    press(k::track1 + 1);
    EXPECT_EQ(control.mode(), Mode::trkPlay);
}

TEST_F(FunctionKeys, ArmingKeysShowTheirPromptAndDisarmWhenPressedAgain)
{
    // Each arming key shows its prompt and a second press of it clears the screen. SHIFT arms
    // without any prompt.
    const Press arming[] = {
        { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
        { k::lastStep, "LAST STEP: PICK STEP 1-16" },
        { k::shuffleFlam, "SHUFFLE 1-7  FLAM 9-16" },
        { k::clear, "CLEAR: PICK PATTERN" },
        { k::shift, "" },
    };
    for (const Press& p : arming)
    {
        play({ { p.key, p.screen }, { p.key, "" } });
        EXPECT_EQ(control.armed(), HardwareControl::none) << p.key;
    }
    // Another arming key takes over.
    play({ { k::lastStep, "LAST STEP: PICK STEP 1-16" }, { k::clear, "CLEAR: PICK PATTERN" } });
    EXPECT_EQ(control.armed(), k::clear);
}

TEST_F(FunctionKeys, EveryOtherFunctionKeyEndsTheArmedKey)
{
    // This walks every key numbered from TRACK 1 to TAPE SYNC, so it relies on those keys being
    // numbered next to each other.
    for (int key = k::track1; key <= k::tapeSync; ++key)
    {
        press(k::lastStep);
        press(key);
        EXPECT_EQ(control.armed(), HardwareControl::none) << key;
    }
    // START, STOP / CONTINUE and SCALE keep even CLEAR armed.
    press(k::clear);
    for (int key : { k::start, k::stopContinue, k::scale })
        press(key);
    EXPECT_EQ(control.armed(), k::clear);
}

TEST_F(FunctionKeys, ClearAndAPatternKeyClearsThatGroupsFirstPatternAtOnce)
{
    struct Case
    {
        int key;
        int pattern;
        const char* screen;
    };
    const Case cases[] = {
        { k::patternGroup1, 0, "CLEARED PTN 1-01" },
        { k::patternGroup1 + 1, 16, "CLEARED PTN 2-01" },
        { k::patternGroup3, 32, "CLEARED PTN 3-01" },
        { k::extInst, 48, "CLEARED PTN 1-01" },
    };
    for (const Case& c : cases)
    {
        // Whatever is selected, in whatever mode, and with SHIFT held.
        control.setMode(Mode::stepWrite);
        control.restoreSelection(1, 2, 7);
        pattern(c.pattern).set(HT, 3, Pattern::stepOn);
        // A last step of 5 shows that clearing also resets the last step to 16.
        pattern(c.pattern).lastStep.store(5);
        host.dirty = false;
        play({ { k::clear, "CLEAR: PICK PATTERN" }, { c.key, c.screen, held } });
        EXPECT_EQ(rowOf(c.pattern, HT), 0u) << c.key;
        EXPECT_EQ(pattern(c.pattern).lastStep.load(), 16);
        EXPECT_TRUE(host.dirty);
        EXPECT_EQ(control.mode(), Mode::stepWrite);
        EXPECT_EQ(control.selectedPattern(), 48 + 32 + 7);
    }
}

TEST_F(FunctionKeys, ClearAndEnterClearsThePlayingPatternInPatternPlay)
{
    // Step key 3 picks pattern 1-03 at index 2. Step key 6, pressed while playing, only queues
    // index 5.
    play({ { k::step(3), "" } });
    startPlaying();
    play({ { k::step(6), "" } }); // heard from the next bar on
    pattern(2).set(BD, 0, Pattern::stepOn);
    pattern(5).set(BD, 0, Pattern::stepOn);
    // ENTER clears the pattern that is playing (index 2), not the queued one (index 5).
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::enter, "CLEARED PTN 1-03" } });
    EXPECT_EQ(rowOf(2, BD), 0u);
    EXPECT_EQ(rowOf(5, BD), 1u);

    // Stopped, it is the selected pattern.
    press(k::stopContinue);
    block();
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::enter, "CLEARED PTN 1-06" } });
    EXPECT_EQ(rowOf(5, BD), 0u);
}

TEST_F(FunctionKeys, ClearAndATrackKeyAsksForTheTrackOfTheSelectedBank)
{
    // Each bank holds four tracks, so bank II's track 3 is index 4 + 2 = 6 and bank I's track 3 is
    // index 2.
    fillTrack(6, 4);
    fillTrack(2, 4);
    play({
        { k::fwd, "BANK II", held },
        { k::clear, "CLEAR: PICK PATTERN" },
        { k::track1 + 2, "CLEAR TRACK 3? ENTER" },
    });
    EXPECT_EQ(control.armed(), HardwareControl::none);
    EXPECT_EQ(control.mode(), Mode::ptnPlay);
    EXPECT_EQ(track(6).size(), 4);
    play({ { k::enter, "TRACK CLEARED" } });
    EXPECT_EQ(track(6).size(), 0);
    EXPECT_EQ(track(2).size(), 4);

    // A mode change discards the question.
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::track1 + 2, "CLEAR TRACK 3? ENTER" } });
    // The first clear set dirty, so it is reset here to show that the discarded question writes
    // nothing.
    host.dirty = false;
    fillTrack(6, 4);
    // SHIFT + TEMPO changes to STEP WRITE, which drops the waiting question, so ENTER afterwards
    // has nothing to confirm.
    play({ { k::tempo, "PATTERN WRITE: STEP", held }, { k::enter, "" } });
    EXPECT_EQ(track(6).size(), 4);
    EXPECT_FALSE(host.dirty);
}

TEST_F(FunctionKeys, EnterAnswersAWaitingQuestionFirstAndKeepsTheLatchedShift)
{
    // Unlike a pattern-group key, a step key after CLEAR only asks; the clear waits for ENTER.
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::step(4), "CLEAR PTN 1-04? ENTER" } });
    play({ { k::shift, "CLEAR PTN 1-04? ENTER" }, { k::enter, "CLEARED" } });
    EXPECT_EQ(control.armed(), k::shift);
    // Another arming key is no answer: it discards the question, and ENTER then picks the AC row.
    play({ { k::clear, "CLEAR: PICK PATTERN" },
           { k::step(5), "CLEAR PTN 1-05? ENTER" },
           { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
           { k::enter, "TOTAL ACCENT: CLICK STEPS" } });
    EXPECT_EQ(control.inst(), accentRow);
    EXPECT_EQ(control.armed(), HardwareControl::none);
    EXPECT_FALSE(control.stepArmed()); // only STEP WRITE arms the step keys
}

TEST_F(FunctionKeys, EnterWithNothingToDoDoesNothing)
{
    // These are modes in which no question, armed key or typed number is waiting.
    for (Mode m : { Mode::ptnPlay, Mode::stepWrite, Mode::tapWrite, Mode::trkPlay })
    {
        control.setMode(m);
        play({ { k::enter, "" } });
        EXPECT_EQ(control.mode(), m);
    }
    EXPECT_FALSE(host.dirty);
    EXPECT_EQ(track(0).size(), 0);
    EXPECT_FALSE(sequencer->startRequest.load());
}

TEST_F(FunctionKeys, TypedMeasureNumberMovesTheCursorWithinTheTrack)
{
    struct Case
    {
        int length;
        std::vector<int> digits; // step keys, SHIFT held
        int cursor;
    };
    // A typed measure n puts the cursor at n - 1 and is clamped to the track's length. Step key 10
    // types the digit 0, so 0 reads as measure 1 and "03" as 3. Twelve nines still clamp to 896.
    const Case cases[] = {
        { 20, { 1, 2 }, 11 },
        { 5, { 1, 2 }, 5 },   // past the end: just after the last measure
        { 20, { 10 }, 0 },    // measure 0 reads as the first
        { 20, { 10, 3 }, 2 }, // leading zero
        { 896, { 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 }, 896 },
    };
    for (const Case& c : cases)
    {
        fillTrack(0, c.length);
        // SHIFT + TRACK 1 enters TRK WRITE, where the typed number moves the cursor.
        press(k::track1, held);
        for (int d : c.digits)
            press(k::step(d), held);
        play({ { k::enter, "" } });
        EXPECT_EQ(control.cursor(), c.cursor) << c.length;
        EXPECT_EQ(control.numberEntry(), "");
        EXPECT_EQ(track(0).size(), c.length); // nothing written
    }
}

TEST_F(FunctionKeys, TypedDigitsWaitOutsideTrackWriteUntilTheModeChanges)
{
    // Outside TRK WRITE, ENTER leaves the typed "40" pending rather than using it.
    play({ { k::step(4), "MEASURE 4 ENTER", held }, { k::step(10), "MEASURE 40 ENTER", held }, { k::enter, "" } });
    EXPECT_EQ(control.numberEntry(), "40");
    // A pattern key in PTN PLAY is no change of mode.
    play({ { k::patternGroup1 + 1, "PTN 2-01" } });
    EXPECT_EQ(control.numberEntry(), "40");
    play({ { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held } });
    EXPECT_EQ(control.numberEntry(), "");
}

TEST_F(FunctionKeys, PatternKeysOutsideTrackWriteGoToPatternPlay)
{
    play({
        { k::fwd, "BANK II", held },
        { k::back, "PATTERN WRITE: TAP", held },
        { k::patternGroup1 + 1, "PTN 2-01" },
    });
    EXPECT_EQ(control.mode(), Mode::ptnPlay);
    EXPECT_EQ(control.bank(), 0);
    EXPECT_EQ(control.group(), 1);
    EXPECT_EQ(sequencer->chainStart.load(), 16);
    EXPECT_EQ(sequencer->chainEnd.load(), 16);
    EXPECT_FALSE(sequencer->tapWrite.load());

    // EXT INST is bank II's group key: the chain moves to 48, the first pattern of that bank.
    play({ { k::extInst, "PATTERN 4" } });
    EXPECT_EQ(control.bank(), 1);
    EXPECT_EQ(control.group(), 0);
    EXPECT_EQ(sequencer->chainStart.load(), 48);
    play({ { k::patternGroup1, "PTN 1-01" } });
    EXPECT_EQ(control.bank(), 0);
    EXPECT_EQ(sequencer->chainStart.load(), 0);

    // With SHIFT a pattern key only picks the group to write.
    play({ { k::patternGroup3, "", held } });
    EXPECT_EQ(control.mode(), Mode::stepWrite);
    EXPECT_EQ(control.group(), 2);
    EXPECT_EQ(sequencer->chainStart.load(), 0);
}

TEST_F(FunctionKeys, ShiftExtInstSwitchesMidiOut)
{
    play({ { k::extInst, "EXT INST: MIDI OUT ON", held }, { k::extInst, "EXT INST: MIDI OUT OFF", held } });
    EXPECT_FALSE(host.midiOut);
    EXPECT_EQ(control.bank(), 0);
    EXPECT_EQ(control.mode(), Mode::ptnPlay);
}

TEST_F(FunctionKeys, DisplayKeysToggleBetweenTempoAndMeasure)
{
    play({
        { k::tempo, "DISPLAY: MEASURE (IN TRACK MODES)" },
        { k::tempo, "DISPLAY: TEMPO" },
        { k::tapeSync, "DISPLAY: MEASURE (IN TRACK MODES)", held },
        { k::track1, "" },
        { k::tapeSync, "DISPLAY: TEMPO", held },
        { k::tempo, "DISPLAY: MEASURE" },
    });
    EXPECT_FALSE(control.tempoDisplay());
    EXPECT_EQ(sequencer->sync.load(), Sequencer::syncInternal);
}

TEST_F(FunctionKeys, TapeSyncCyclesTheClockSources)
{
    // Plain TAPE SYNC cycles internal → DAW → MIDI clock → internal.
    play({ { k::tapeSync, "SYNC: DAW" }, { k::tapeSync, "SYNC: MIDI CLOCK" } });
    EXPECT_EQ(sequencer->sync.load(), Sequencer::syncMidiClock);
    play({ { k::tapeSync, "SYNC: INTERNAL" } });
    EXPECT_EQ(sequencer->sync.load(), Sequencer::syncInternal);
}

TEST_F(FunctionKeys, CycleGuideTogglesGuideInTapWriteAndCycleElsewhere)
{
    // Cycle play starts on, so the first press turns it off.
    play({ { k::cycleGuide, "CYCLE PLAY OFF" }, { k::cycleGuide, "CYCLE PLAY ON" } });
    EXPECT_TRUE(sequencer->cycle.load());
    // In TAP WRITE the key toggles the guide and leaves cycle play as it was.
    play({ { k::back, "PATTERN WRITE: TAP", held }, { k::cycleGuide, "GUIDE ON" } });
    EXPECT_TRUE(sequencer->guide.load());
    EXPECT_TRUE(sequencer->cycle.load());
    // SHIFT + CYCLE / GUIDE means LAST MEAS, which only TRK WRITE has.
    fillTrack(0, 3);
    // The SHIFTed key is tried in TAP WRITE and again in TRK PLAY; neither mode changes the track
    // or sets dirty.
    play({ { k::cycleGuide, "", held }, { k::track1, "" }, { k::cycleGuide, "", held } });
    EXPECT_EQ(track(0).size(), 3);
    EXPECT_FALSE(host.dirty);
}

TEST_F(FunctionKeys, StartAndStopContinueRequestTheSequencer)
{
    press(k::stopContinue);
    // While stopped, STOP / CONTINUE asks to continue. The exchange also clears that request so it
    // cannot hide the next check.
    EXPECT_TRUE(sequencer->continueRequest.exchange(false));
    EXPECT_FALSE(sequencer->stopRequest.load());
    startPlaying();
    EXPECT_TRUE(sequencer->playing.load());
    press(k::stopContinue);
    EXPECT_TRUE(sequencer->stopRequest.load());
    EXPECT_FALSE(sequencer->continueRequest.load());
}

TEST_F(FunctionKeys, BackAndFwdStepThroughTheGroupInPatternPlay)
{
    play({ { k::back, "" } });
    EXPECT_EQ(control.ptn(), 15);
    EXPECT_EQ(sequencer->chainStart.load(), 15);
    play({ { k::fwd, "" }, { k::fwd, "" } });
    EXPECT_EQ(sequencer->chainStart.load(), 1);
    EXPECT_TRUE(host.loads.empty());
}

TEST_F(FunctionKeys, CursorKeysStayInsideTheTrack)
{
    fillTrack(0, 2);
    press(k::track1, held);
    // With two measures the cursor may rest one past the last measure, at 2, and goes no lower
    // than 0.
    const int expected[] = { 1, 2, 2 };
    for (int c : expected)
    {
        press(k::fwd);
        EXPECT_EQ(control.cursor(), c);
    }
    for (int c : { 1, 0, 0 })
    {
        press(k::back);
        EXPECT_EQ(control.cursor(), c);
    }
    EXPECT_TRUE(host.loads.empty());
}

TEST_F(FunctionKeys, BankKeysSwitchBanksAndFollowTheMode)
{
    // PTN PLAY: FWD with SHIFT moves the chain to the same key of the other bank; AVAILABLE MEAS does not.
    play({ { k::step(3), "" }, { k::fwd, "BANK II", held } });
    EXPECT_EQ(sequencer->chainStart.load(), 50);
    play({ { k::availableMeas, "BANK I", held } });
    EXPECT_EQ(control.bank(), 0);
    EXPECT_EQ(sequencer->chainStart.load(), 50);

    // TRK PLAY: the other bank's track of the same number plays.
    play({ { k::track1 + 1, "" }, { k::fwd, "BANK II", held } });
    EXPECT_EQ(control.trackBank(), 1);
    EXPECT_EQ(sequencer->currentTrack.load(), 5);
    play({ { k::availableMeas, "BANK I", held } });
    EXPECT_EQ(sequencer->currentTrack.load(), 1);

    // TRK WRITE: only the bank of the patterns to write changes; the track stays.
    play({ { k::track1 + 1, "TRACK 2 WRITE: PICK PTN, ENTER", held }, { k::fwd, "BANK II", held } });
    EXPECT_EQ(control.trackBank(), 0);
    EXPECT_EQ(sequencer->currentTrack.load(), 1);
    EXPECT_EQ(control.mode(), Mode::trkWrite);
}

TEST_F(FunctionKeys, ScaleFourTimesComesBackToSixteenths)
{
    play({
        { k::scale, "SCALE 1/16 TRIPLET" },
        { k::scale, "SCALE 1/32" },
        { k::scale, "SCALE 1/8 TRIPLET" },
        { k::scale, "SCALE 1/16" },
    });
    EXPECT_EQ(pattern(0).scale.load(), 0);
    // A stored scale out of range counts as the nearest one.
    pattern(0).scale.store(9);
    play({ { k::scale, "SCALE 1/16" } });
}

TEST_F(FunctionKeys, InstrumentSelectAndEnterLetStepKeysWriteAccentsWhileStopped)
{
    // The CTRL press on step 3 undoes the plain press. Only step 9 stays in the accent row, and no
    // flam is set.
    play({
        { k::tempo, "PATTERN WRITE: STEP", held },
        { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
        { k::enter, "TOTAL ACCENT: CLICK STEPS" },
        { k::step(3), "" },
        { k::step(3), "", ctrl },
        { k::step(9), "" },
    });
    EXPECT_TRUE(control.stepArmed());
    EXPECT_EQ(rowOf(0, accentRow), bits({ 9 }));
    EXPECT_EQ(pattern(0).flamSteps.load(), 0u);
    block();
    EXPECT_TRUE(heard.empty()); // accents have no sound of their own
}

TEST_F(FunctionKeys, KeysOutsideThePanelAreIgnored)
{
    // These keys lie below the first key, at the key count, and far beyond it.
    for (int key : { -1, k::count, 1000 })
        play({ { key, "" } });
    EXPECT_EQ(control.mode(), Mode::ptnPlay);
    EXPECT_FALSE(sequencer->startRequest.load());
}
} // namespace
} // namespace vx::test
