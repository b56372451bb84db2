/*
 * Checks what the sixteen step keys do in each mode, with SHIFT, with Ctrl or with a function
 * armed, using the Panel fixture's clicks, screen checks and audio blocks. instForKey maps a key
 * to an instrument and reports whether it is the strong key of a drum pair. The StepEdit fixture
 * enters STEP WRITE while stopped, picks an instrument and clicks step 5, then reads the row, the
 * strong row and the previews heard in the next block. The remaining tests cover pattern picking,
 * taps, shuffle, flam, last step, chaining, copy, clear, save, the editor's dialogs, and INS and
 * DEL.
 */
#include "PanelFixture.h"

namespace vx::test
{
namespace
{
namespace k = keys;

using StepKeys = Panel;

TEST(InstForKey, PairsForTheDrumsThenOneKeyEach)
{
    // Keys 0-9 form five drum pairs, with the even key of each pair strong; keys 10-15 map to one
    // instrument each.
    const int instruments[] = { BD, BD, SD, SD, LT, LT, MT, MT, HT, HT, RS, CP, CH, OH, CC, RC };
    for (int key = 0; key < keys::numStepKeys; ++key)
    {
        bool strong = false;
        EXPECT_EQ(HardwareControl::instForKey(key, strong), instruments[key]) << key;
        EXPECT_EQ(strong, key < 10 && key % 2 == 0) << key;
        // Keys that do not set it leave it as it was.
        strong = true;
        HardwareControl::instForKey(key, strong);
        EXPECT_TRUE(strong);
    }
    // The one-argument form clamps: -3 gives the first key's BD, and 40 gives the last key's RC.
    EXPECT_EQ(HardwareControl::instForKey(-3), BD);
    EXPECT_EQ(HardwareControl::instForKey(40), RC);
}

// STEP WRITE, stopped, with an instrument picked: the step keys edit steps and preview them.
class StepEdit : public Panel
{
protected:
    // SHIFT + TEMPO enters STEP WRITE, INSTRUMENT SELECT arms the pick, and the step key chooses
    // the instrument by the instForKey mapping; for example, pick(3) is key index 2, which is SD.
    void pick(int stepKey)
    {
        press(k::tempo, held);
        press(k::instrumentSelect);
        press(k::step(stepKey));
    }

    // Step 5 of the selected pattern after one more click: its state and what was heard.
    struct After
    {
        // 0 means off, 1 on, and 2 on and strong, worked out from the two rows.
        int state;
        std::vector<float> preview;
        const char* screen = "";
        int mods = plain;
    };
    void expectCycle(int instrument, std::initializer_list<After> clicks)
    {
        for (const After& a : clicks)
        {
            heard.clear();
            // The click goes through play, which checks the screen, and then one block lets a
            // preview sound; heard was cleared first, so only this click's sounds count.
            play({ { k::step(5), a.screen, a.mods } });
            block();
            // bits({5}) is 1 << 4, the mask for step 5.
            const bool on = (rowOf(0, instrument) & bits({ 5 })) != 0;
            const bool strong = (strongOf(0, instrument) & bits({ 5 })) != 0;
            EXPECT_EQ(on ? (strong ? 2 : 1) : 0, a.state);
            std::vector<float> levels;
            for (const Heard& h : heard)
            {
                EXPECT_EQ(h.instrument, instrument);
                levels.push_back(h.level);
            }
            EXPECT_EQ(levels, a.preview);
        }
    }
};

TEST_F(StepEdit, AccentableInstrumentCyclesOffNormalStrong)
{
    pick(3);
    EXPECT_EQ(control.inst(), SD);
    // An instrument with a strong key cycles off, on, strong, off. Previews play at 0.72 for on
    // and 1.0 for strong, and nothing plays when the step is switched off.
    expectCycle(SD, { { 1, { 0.72f } }, { 2, { 1.0f } }, { 0, {} }, { 1, { 0.72f } } });
    EXPECT_TRUE(host.dirty);
}

TEST_F(StepEdit, OtherInstrumentsSwitchOnAndOff)
{
    pick(11);
    // Key index 10 maps to RS, which has no strong state and only toggles.
    EXPECT_EQ(control.inst(), RS);
    // Ctrl on an instrument without flams is a plain click.
    expectCycle(RS, { { 1, { 0.72f } }, { 0, {} }, { 1, { 0.72f }, "", ctrl } });
    EXPECT_EQ(pattern(0).flamSteps.load(), 0u);

    // A strong step from stored data counts as on and goes off.
    pattern(0).set(RS, 4, Pattern::stepStrong);
    expectCycle(RS, { { 0, {} } });
}

TEST_F(StepEdit, CtrlClickMarksAFlamStep)
{
    pick(1);
    // A Ctrl click switches an off step on and toggles its flam mark, leaving the step on
    // afterwards; none of these clicks plays a preview.
    expectCycle(BD, { { 1, {}, "FLAM ON", ctrl }, { 1, {}, "FLAM OFF", ctrl }, { 1, {}, "FLAM ON", ctrl } });
    EXPECT_EQ(pattern(0).flamSteps.load(), bits({ 5 }));

    // The mark belongs to the step: a snare switched on there with Ctrl keeps it and flams too.
    press(k::instrumentSelect);
    press(k::step(3));
    // Switching SD on at step 5 with Ctrl keeps the mark already in flamSteps instead of toggling
    // it off.
    expectCycle(SD, { { 1, {}, "FLAM ON", ctrl } });
    EXPECT_EQ(pattern(0).flamSteps.load(), bits({ 5 }));
}

TEST_F(StepEdit, NoPreviewWhileThePatternPlays)
{
    pick(1);
    startPlaying();
    heard.clear();
    // While playing, the key writes step 9 into BD's row but plays no preview.
    press(k::step(9));
    block();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(rowOf(0, BD), bits({ 9 }));
}

TEST_F(StepKeys, StepWriteStoppedPicksThePatternUntilAnInstrumentIsChosen)
{
    play({
        { k::tempo, "PATTERN WRITE: STEP", held },
        { k::step(5), "WRITE 1-05: PICK INSTRUMENT, CLICK STEPS" },
        { k::step(7), "WRITE 1-07: PICK INSTRUMENT, CLICK STEPS" },
    });
    // Step key 7 picks pattern index 6 as a one-pattern chain; no row is written and the host is
    // not marked dirty.
    EXPECT_EQ(sequencer->chainStart.load(), 6);
    for (int p = 0; p < numPatterns; ++p)
        EXPECT_EQ(rowOf(p, BD), 0u);
    EXPECT_FALSE(host.dirty);

    // While it plays the keys edit the current instrument's row at once.
    startPlaying();
    // With no instrument picked, the row that gets written is BD's.
    play({ { k::step(2), "" } });
    EXPECT_EQ(rowOf(6, BD), bits({ 2 }));

    // Leaving the mode forgets the picked instrument.
    press(k::stopContinue);
    block();
    play(
        { { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" }, { k::step(16), "INSTRUMENT: Ride: CLICK STEPS" } });
    EXPECT_TRUE(control.stepArmed());
    // Going to TAP WRITE and back drops the picked instrument, so step key 3 picks pattern 1-03
    // again.
    play({ { k::back, "PATTERN WRITE: TAP", held }, { k::tempo, "PATTERN WRITE: STEP", held } });
    play({ { k::step(3), "WRITE 1-03: PICK INSTRUMENT, CLICK STEPS" } });
}

TEST_F(StepKeys, InstrumentSelectInPatternPlayWritesThePatternThatPlays)
{
    play({ { k::patternGroup1 + 1, "PTN 2-01" }, { k::fwd, "BANK II", held }, { k::step(5), "" } });
    // 48 for BANK II, plus 16 for group 2, plus key index 4.
    ASSERT_EQ(sequencer->chainStart.load(), 68);
    // Moves the panel's selection elsewhere, yet the write still goes to pattern 68, the one the
    // chain plays.
    control.restoreSelection(0, 0, 0);
    play({ { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
           { k::step(4), "WRITE Snare Drum: START, THEN STEPS" } });
    EXPECT_EQ(control.mode(), Mode::stepWrite);
    EXPECT_EQ(control.selectedPattern(), 68);
    EXPECT_EQ(control.inst(), SD);
    EXPECT_TRUE(control.stepArmed());
    // step(4) is key index 3, and its lamp flashes for flashShowTicks.
    EXPECT_EQ(control.flashKey(), 3);
    EXPECT_EQ(control.flashTicks(), HardwareControl::flashShowTicks);

    control.setMode(Mode::ptnPlay);
    startPlaying();
    // While playing, the prompt drops "START, THEN" and asks for steps at once.
    play({ { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
           { k::step(13), "WRITE Closed Hi-Hat: CLICK STEPS" } });
}

TEST_F(StepKeys, ShuffleAndFlamKeys)
{
    struct Case
    {
        int stepKey;
        int shuffle;
        int flam;
        const char* screen;
    };
    // Keys 1-7 store shuffle as key - 1, and key 8 sets nothing. Keys 9-16 store flam as key - 9
    // and show it as key - 8 with 20 + 4 × stored ms; for example, key 13 stores 4 and shows FLAM
    // 5 (36 MS).
    const Case cases[] = {
        { 1, 0, 3, "SHUFFLE 1" },       { 7, 6, 3, "SHUFFLE 7" },       { 8, 2, 3, "" },
        { 9, 2, 0, "FLAM 1 (20 MS)" },  { 12, 2, 3, "FLAM 4 (32 MS)" }, { 13, 2, 4, "FLAM 5 (36 MS)" },
        { 16, 2, 7, "FLAM 8 (48 MS)" },
    };
    for (const Case& c : cases)
    {
        // Reset before each case, so every expectation starts from shuffle 2 and flam 3.
        pattern(0).shuffle.store(2);
        pattern(0).flam.store(3);
        host.dirty = false;
        play({ { k::shuffleFlam, "SHUFFLE 1-7  FLAM 9-16" }, { k::step(c.stepKey), c.screen } });
        EXPECT_EQ(pattern(0).shuffle.load(), c.shuffle) << c.stepKey;
        EXPECT_EQ(pattern(0).flam.load(), c.flam) << c.stepKey;
        // Even step key 8, which sets nothing, counts as an edit.
        EXPECT_TRUE(host.dirty);
        // The shuffle/flam key disarms after one step key.
        EXPECT_EQ(control.armed(), HardwareControl::none);
    }
    // The selection stayed where it was.
    EXPECT_EQ(sequencer->chainStart.load(), 0);
}

TEST_F(StepKeys, LastStepTakesTheKeysNumber)
{
    // LAST STEP stores the key's number, 1 to 16, rather than its index.
    play({ { k::lastStep, "LAST STEP: PICK STEP 1-16" }, { k::step(1), "LAST STEP 1" } });
    EXPECT_EQ(pattern(0).lastStep.load(), 1);
    play({ { k::lastStep, "LAST STEP: PICK STEP 1-16" }, { k::step(16), "LAST STEP 16" } });
    EXPECT_EQ(pattern(0).lastStep.load(), 16);
}

TEST_F(StepKeys, TapsWhilePlaying)
{
    struct Case
    {
        int stepKey;
        int mods;
        int instrument;
        float level;
    };
    // Step key 1, the strong key of BD's pair, taps at 1.0, and the other keys tap at 0.72; Ctrl
    // raises any tap to 1.0.
    const Case cases[] = {
        { 1, plain, BD, 1.0f },   { 2, plain, BD, 0.72f }, { 2, ctrl, BD, 1.0f },
        { 13, plain, CH, 0.72f }, { 13, ctrl, CH, 1.0f },  { 16, plain, RC, 0.72f },
    };
    // SHIFT + BACK enters TAP WRITE.
    press(k::back, held);
    startPlaying();
    for (const Case& c : cases)
    {
        heard.clear();
        play({ { k::step(c.stepKey), "", c.mods } });
        block();
        // A tap sounds at the start of the block, before any step in it.
        ASSERT_FALSE(heard.empty()) << c.stepKey;
        EXPECT_EQ(heard[0].instrument, c.instrument) << c.stepKey;
        EXPECT_FLOAT_EQ(heard[0].level, c.level) << c.stepKey;
    }
    // Taps write into the playing pattern and leave the chain at 0.
    EXPECT_EQ(sequencer->chainStart.load(), 0);
}

TEST_F(StepKeys, TapWriteStoppedPicksThePattern)
{
    // While stopped, a step key picks pattern 1-09, index 8, and sounds nothing.
    play({ { k::back, "PATTERN WRITE: TAP", held }, { k::step(9), "TAP 1-09: START, THEN TAP" } });
    EXPECT_EQ(sequencer->chainStart.load(), 8);
    block();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(host.dirty);
}

TEST_F(StepKeys, TrackPlayIgnoresStepKeysAndTrackWritePicksWithoutTouchingTheChain)
{
    // TRACK 1 without SHIFT enters TRK PLAY, where step keys change neither the selection nor the
    // chain.
    play({ { k::track1, "" }, { k::step(4), "" } });
    EXPECT_EQ(control.ptn(), 0);
    EXPECT_EQ(sequencer->chainStart.load(), 0);
    // In TRK WRITE, the key selects pattern 1-04 for the next measure while the chain stays as it
    // was.
    play({ { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held }, { k::step(4), "PTN 1-04: ENTER TO ADD" } });
    EXPECT_EQ(control.ptn(), 3);
    EXPECT_EQ(sequencer->chainStart.load(), 0);
}

TEST_F(StepKeys, PatternPlayChainsWithCtrl)
{
    // Ctrl on step 6 extends the chain from 1-03 to 1-06, which is indices 2 to 5.
    play({ { k::step(3), "" }, { k::step(6), "", ctrl } });
    EXPECT_EQ(sequencer->chainStart.load(), 2);
    EXPECT_EQ(sequencer->chainEnd.load(), 5);
}

TEST_F(StepKeys, CopyTargetSurvivesAModeChangeAndEndsWithItsKey)
{
    // Step index 2 is step 3, so the copy shows bits({3}).
    pattern(1).set(CP, 2, Pattern::stepOn);
    play({
        { k::step(2), "" },
        { k::step(11), "COPY 1-02: PICK TARGET", held },
        { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held },
        { k::patternGroup3, "GROUP 3: PICK PTN 1-16, ENTER" },
        { k::clear, "CLEAR: PICK PATTERN" },
        // The target key wins over the armed CLEAR and over SHIFT.
        { k::step(16), "COPY 1-02 TO 3-16? ENTER", held },
    });
    // Giving the target ends the copy sequence and also disarms CLEAR.
    EXPECT_FALSE(control.copyArmed());
    EXPECT_EQ(control.armed(), HardwareControl::none);
    play({ { k::enter, "COPIED" } });
    // 3-16 is 32 + 15 = 47 in BANK I.
    EXPECT_EQ(rowOf(47, CP), bits({ 3 }));
    EXPECT_EQ(track(0).size(), 0); // ENTER answered the question and wrote no measure

    // An unconfirmed target still ends the sequence: the next step key is an ordinary one, and no answer.
    play({
        { k::step(11), "COPY 3-02: PICK TARGET", held },
        { k::step(5), "COPY 3-02 TO 3-05? ENTER" },
        { k::step(6), "PTN 3-06: ENTER TO ADD" },
    });
    // After the unanswered question, step 6 acts as a TRK WRITE pick, and ptn becomes index 5.
    EXPECT_EQ(control.ptn(), 5);
}

TEST_F(StepKeys, ClearAndAStepKey)
{
    // Step index 0 is bit 0, so the SD row reads 1u.
    pattern(3).set(SD, 0, Pattern::stepOn);
    pattern(3).set(HT, 0, Pattern::stepOn);
    // While TAP WRITE plays: the row of the key's instrument.
    play({ { k::step(4), "" }, { k::back, "PATTERN WRITE: TAP", held } });
    startPlaying();
    // Key index 8 maps to HT, so only HT's row clears and SD's stays.
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::step(9), "CLEARED HT" } });
    EXPECT_EQ(rowOf(3, HT), 0u);
    EXPECT_EQ(rowOf(3, SD), 1u);

    // While PTN PLAY plays: a question about the key's pattern.
    play({ { k::patternGroup1, "PTN 1-01" },
           { k::clear, "CLEAR: PICK PATTERN" },
           { k::step(4), "CLEAR PTN 1-04? ENTER" } });
    // The question alone changes nothing; only ENTER clears the pattern.
    EXPECT_EQ(rowOf(3, SD), 1u);
    play({ { k::enter, "CLEARED" } });
    EXPECT_EQ(rowOf(3, SD), 0u);
}

TEST_F(StepKeys, SaveAsksForTheSlotCurrentWhenAsked)
{
    host.slot = 6;
    // The prompt shows the slot one-based in three digits, so slot 6 reads 007.
    play({ { k::step(14), "SAVE TO 007? ENTER", held } });
    host.slot = 20; // a preset loaded before ENTER does not move the save
    play({ { k::enter, "SAVED" } });
    EXPECT_EQ(host.saves, (std::vector<int> { 6 }));

    host.slot = 399;
    host.saveWorks = false;
    // FakeHost clears dirty only when a save succeeds, so a failed save leaves it set while the
    // screen says SAVE FAILED.
    host.dirty = true;
    play({ { k::step(14), "SAVE TO 400? ENTER", held }, { k::enter, "SAVE FAILED" } });
    EXPECT_EQ(host.saves, (std::vector<int> { 6, 399 }));
    EXPECT_TRUE(host.dirty);
}

TEST_F(StepKeys, VerifyAndLoadOpenTheEditorsDialogsOnlyWhenItIsThere)
{
    // With no dialogs set, SHIFT + 15 and SHIFT + 16 show nothing and call nothing.
    play({ { k::step(15), "", held }, { k::step(16), "", held } });
    int renames = 0;
    int lists = 0;
    // Step 15 runs the first callback once, and step 16 runs the second callback on each of its
    // two presses.
    control.setDialogs({ [&] { ++renames; }, [&] { ++lists; } });
    play({ { k::step(15), "", held }, { k::step(16), "", held }, { k::step(16), "", held } });
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(lists, 2);
}

TEST_F(StepKeys, InsAndDelOnlyInTrackWrite)
{
    // Track 0 gets two measures of pattern 7.
    fillTrack(0, 2, 7);
    // Outside TRK WRITE, SHIFT + step 12 and SHIFT + step 13 only show a message.
    play({ { k::step(12), "INS: TRACK WRITE ONLY", held }, { k::step(13), "DEL: TRACK WRITE ONLY", held } });
    EXPECT_EQ(track(0).size(), 2);
    // DEL with the cursor after the last measure does nothing.
    play({
        { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held },
        { k::fwd, "" },
        { k::fwd, "" },
        { k::step(13), "", held },
    });
    // Two FWD presses put the cursor at 2, past the last measure, where DEL leaves both the track
    // and the dirty flag alone.
    EXPECT_EQ(track(0).size(), 2);
    EXPECT_FALSE(host.dirty);
}

TEST(PanelWithoutHost, PresetKeysAndMidiOutDoNothingVisibleButTheirMessages)
{
    // Without a host, BACK in STEP WRITE loads nothing, MIDI OUT reports OFF, and SAVE asks for
    // 001 and then fails on ENTER.
    auto sequencer = std::make_unique<Sequencer>();
    HardwareControl control { *sequencer };
    control.setMode(Mode::stepWrite);
    control.press(keys::back, false, false);
    control.press(keys::extInst, true, false);
    EXPECT_EQ(control.message(), "EXT INST: MIDI OUT OFF");
    control.press(keys::step(14), true, false);
    EXPECT_EQ(control.pendingPrompt(), "SAVE TO 001? ENTER");
    control.press(keys::enter, false, false);
    EXPECT_EQ(control.message(), "SAVE FAILED");
}
} // namespace
} // namespace vx::test
