// A musician's sessions at the panel, key by key, with what the screen says after each key and what the machine
// holds at the end.
#include "PanelFixture.h"

namespace vx::test
{
namespace
{
namespace k = keys;

using Scenario = Panel;

TEST_F(Scenario, StepWritingAPatternFromAnEmptyMachine)
{
    play({
        { k::tempo, "PATTERN WRITE: STEP", held },
        { k::step(5), "WRITE 1-05: PICK INSTRUMENT, CLICK STEPS" },
        // Bass drum on the quarters, the first one strong.
        { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
        { k::step(1), "INSTRUMENT: Bass Drum: CLICK STEPS" },
        { k::step(1), "" },
        { k::step(1), "" },
        { k::step(5), "" },
        { k::step(9), "" },
        { k::step(13), "" },
        // Snare on 5 and 13, a flam on 5.
        { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
        { k::step(4), "INSTRUMENT: Snare Drum: CLICK STEPS" },
        { k::step(5), "" },
        { k::step(13), "" },
        { k::step(5), "FLAM ON", ctrl },
        // Accent the downbeat.
        { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" },
        { k::enter, "TOTAL ACCENT: CLICK STEPS" },
        { k::step(1), "" },
        // Pattern settings.
        { k::lastStep, "LAST STEP: PICK STEP 1-16" },
        { k::step(12), "LAST STEP 12" },
        { k::scale, "SCALE 1/16 TRIPLET" },
        { k::shuffleFlam, "SHUFFLE 1-7  FLAM 9-16" },
        { k::step(3), "SHUFFLE 3" },
        { k::shuffleFlam, "SHUFFLE 1-7  FLAM 9-16" },
        { k::step(13), "FLAM 5 (36 MS)" },
    });

    EXPECT_EQ(control.mode(), Mode::stepWrite);
    EXPECT_EQ(control.selectedPattern(), 4);
    EXPECT_EQ(control.inst(), accentRow);
    EXPECT_EQ(control.armed(), HardwareControl::none);
    EXPECT_EQ(sequencer->chainStart.load(), 4);

    EXPECT_EQ(rowOf(4, BD), bits({ 1, 5, 9, 13 }));
    EXPECT_EQ(strongOf(4, BD), bits({ 1 }));
    EXPECT_EQ(rowOf(4, SD), bits({ 5, 13 }));
    EXPECT_EQ(strongOf(4, SD), 0u);
    EXPECT_EQ(pattern(4).flamSteps.load(), bits({ 5 }));
    EXPECT_EQ(rowOf(4, accentRow), bits({ 1 }));
    EXPECT_EQ(pattern(4).lastStep.load(), 12);
    EXPECT_EQ(pattern(4).scale.load(), 1);
    EXPECT_EQ(pattern(4).shuffle.load(), 2);
    EXPECT_EQ(pattern(4).flam.load(), 4);
    EXPECT_TRUE(host.dirty);

    // Nothing else of the memory was touched.
    for (int p = 0; p < numPatterns; ++p)
    {
        if (p != 4)
        {
            EXPECT_EQ(rowOf(p, BD) | rowOf(p, SD) | rowOf(p, accentRow), 0u) << p;
        }
    }
}

TEST_F(Scenario, TapWritingLandsInThePlayingPattern)
{
    play({
        { k::back, "PATTERN WRITE: TAP", held },
        { k::step(3), "TAP 1-03: START, THEN TAP" },
        { k::cycleGuide, "GUIDE ON" },
    });
    startPlaying();
    EXPECT_EQ(sequencer->currentPattern.load(), 2);

    // A strong bass drum just after step 1, a plain one just after step 5, a strong closed hi-hat late in step 7.
    play({ { k::step(1), "" } });
    runTo(4 * stepSamples + 1000);
    play({ { k::step(2), "" } });
    runTo(6 * stepSamples + 4000);
    play({ { k::step(13), "", ctrl } });
    block();

    EXPECT_EQ(rowOf(2, BD), bits({ 1, 5 }));
    EXPECT_EQ(strongOf(2, BD), bits({ 1 }));
    EXPECT_EQ(rowOf(2, CH), bits({ 8 }));
    EXPECT_EQ(strongOf(2, CH), bits({ 8 }));
    EXPECT_TRUE(host.dirty);

    // Each tap sounded when it was taken in, at its own level, among the guide's clicks.
    std::vector<float> tapLevels;
    for (const Heard& h : heard)
        if (h.instrument != RS)
            tapLevels.push_back(h.level);
    EXPECT_EQ(tapLevels, (std::vector<float> { 1.0f, 0.72f, 1.0f }));
}

TEST_F(Scenario, BuildingATrack)
{
    play({
        { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held },
        { k::step(1), "PTN 1-01: ENTER TO ADD" },
        { k::enter, "MEAS 1 = 1-01" },
        { k::step(2), "PTN 1-02: ENTER TO ADD" },
        { k::enter, "MEAS 2 = 1-02" },
        { k::patternGroup1 + 1, "GROUP 2: PICK PTN 1-16, ENTER" },
        { k::step(4), "PTN 2-04: ENTER TO ADD" },
        { k::enter, "MEAS 3 = 2-04" },
        { k::extInst, "PTN 1-01: ENTER TO WRITE" },
        { k::enter, "MEAS 4 = 1-01" },
    });
    EXPECT_EQ(control.mode(), Mode::trkWrite);
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 0, 1, 19, 48 }));
    EXPECT_EQ(control.cursor(), 4);
    // Picking patterns for the track never touched the chain.
    EXPECT_EQ(sequencer->chainStart.load(), 0);
    EXPECT_EQ(sequencer->chainEnd.load(), 0);

    // Back to measure 3 and overwrite it; the cursor moves on.
    play({ { k::back, "" }, { k::back, "" }, { k::enter, "MEAS 3 = 1-01" } });
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 0, 1, 48, 48 }));
    EXPECT_EQ(control.cursor(), 3);

    // Jump to measure 1 by number, insert BANK II's 1-01 before it, delete it again.
    play({
        { k::step(1), "MEASURE 1 ENTER", held },
        { k::enter, "" },
        { k::step(12), "INSERTED 1-01", held },
    });
    EXPECT_EQ(control.cursor(), 0);
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 48, 0, 1, 48, 48 }));
    play({ { k::step(13), "DELETED MEAS 1", held } });
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 0, 1, 48, 48 }));

    // Cut the track after its second measure.
    play({
        { k::fwd, "" },
        { k::fwd, "" },
        { k::cycleGuide, "LAST MEAS 2", held },
        { k::patternGroup1, "GROUP 1: PICK PTN 1-16, ENTER" },
        { k::availableMeas, "AVAILABLE MEAS 894" },
    });
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE(host.dirty);
}

TEST_F(Scenario, TrackMemoryRunsOutAt896MeasuresAcrossTheBanksFourTracks)
{
    fillTrack(4, 300);
    fillTrack(5, 300);
    fillTrack(6, 295);
    play({
        { k::fwd, "BANK II", held },
        { k::track1 + 3, "TRACK 4 WRITE: PICK PTN, ENTER", held },
        { k::enter, "MEAS 1 = 1-01" },
        { k::availableMeas, "AVAILABLE MEAS 0" },
        { k::enter, "MEMORY FULL (896 MEAS)" },
        { k::back, "" },
        { k::enter, "MEMORY FULL (896 MEAS)" }, // no overwrite either
        { k::step(12), "", held },              // INS refuses silently
    });
    EXPECT_EQ(measuresOf(7), (std::vector<int> { 48 }));
    EXPECT_EQ(control.cursor(), 0);

    // Deleting still works, and frees a measure for the next ENTER.
    play({
        { k::step(13), "DELETED MEAS 1", held },
        { k::enter, "MEAS 1 = 1-01" },
    });
    // BANK I has its own 896 measures.
    play({
        { k::availableMeas, "BANK I", held },
        { k::track1, "TRACK 1 WRITE: PICK PTN, ENTER", held },
        { k::enter, "MEAS 1 = 1-01" },
    });
    EXPECT_EQ(measuresOf(0), (std::vector<int> { 0 }));
}

TEST_F(Scenario, ASingleTrackHoldsAtMost896Measures)
{
    fillTrack(1, Track::maxMeasures);
    play({
        { k::track1 + 1, "TRACK 2 WRITE: PICK PTN, ENTER", held },
        { k::enter, "MEMORY FULL (896 MEAS)" },
    });
    EXPECT_EQ(track(1).size(), Track::maxMeasures);
    EXPECT_FALSE(host.dirty);
}

TEST_F(Scenario, CopyingAPatternToAnotherGroup)
{
    pattern(1).set(BD, 0, Pattern::stepStrong);
    pattern(1).lastStep.store(7);
    play({
        { k::step(2), "" },
        { k::step(11), "COPY 1-02: PICK TARGET", held },
        { k::patternGroup1 + 1, "PTN 2-01" },
        { k::step(3), "COPY 1-02 TO 2-03? ENTER" },
    });
    EXPECT_EQ(rowOf(18, BD), 0u);
    EXPECT_FALSE(host.dirty);
    play({ { k::enter, "COPIED" } });
    EXPECT_EQ(rowOf(18, BD), bits({ 1 }));
    EXPECT_EQ(strongOf(18, BD), bits({ 1 }));
    EXPECT_EQ(pattern(18).lastStep.load(), 7);
    EXPECT_TRUE(host.dirty);
}

TEST_F(Scenario, ClearingARowAPatternAndATrack)
{
    // While STEP WRITE plays, CLEAR + a step key empties that key's instrument row; its flam marks stay.
    pattern(3).set(SD, 4, Pattern::stepStrong);
    pattern(3).set(BD, 4, Pattern::stepOn);
    pattern(3).flamSteps.store(bits({ 5 }));
    play({ { k::step(4), "" }, { k::tempo, "PATTERN WRITE: STEP", held } });
    startPlaying();
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::step(4), "CLEARED SD" } });
    EXPECT_EQ(rowOf(3, SD), 0u);
    EXPECT_EQ(strongOf(3, SD), 0u);
    EXPECT_EQ(rowOf(3, BD), bits({ 5 }));
    EXPECT_EQ(pattern(3).flamSteps.load(), bits({ 5 }));

    // Stopped, it asks before clearing that pattern of the group.
    press(k::stopContinue);
    block();
    play({
        { k::clear, "CLEAR: PICK PATTERN" },
        { k::step(4), "CLEAR PTN 1-04? ENTER" },
        { k::enter, "CLEARED" },
    });
    EXPECT_EQ(rowOf(3, BD), 0u);
    EXPECT_EQ(pattern(3).flamSteps.load(), 0u);

    // A pattern key clears its group's first pattern at once.
    pattern(32).set(CP, 0, Pattern::stepOn);
    play({ { k::clear, "CLEAR: PICK PATTERN" }, { k::patternGroup3, "CLEARED PTN 3-01" } });
    EXPECT_EQ(rowOf(32, CP), 0u);
    EXPECT_EQ(control.armed(), HardwareControl::none);

    // A track key asks; ENTER empties the track and brings the cursor back to measure 1.
    fillTrack(2, 5);
    play({
        { k::track1 + 2, "TRACK 3 WRITE: PICK PTN, ENTER", held },
        { k::fwd, "" },
        { k::fwd, "" },
        { k::clear, "CLEAR: PICK PATTERN" },
        { k::track1 + 2, "CLEAR TRACK 3? ENTER" },
    });
    EXPECT_EQ(control.cursor(), 2);
    play({ { k::enter, "TRACK CLEARED" } });
    EXPECT_EQ(track(2).size(), 0);
    EXPECT_EQ(control.cursor(), 0);
    EXPECT_TRUE(host.dirty);
}

TEST_F(Scenario, SavingToTheCurrentSlot)
{
    host.slot = 6;
    play({ { k::step(2), "" } }); // an edit of the chain is not an edit of the machine ...
    EXPECT_FALSE(host.dirty);
    play({ { k::scale, "SCALE 1/16 TRIPLET" } }); // ... a pattern setting is
    EXPECT_TRUE(host.dirty);
    play({
        { k::shift, "" },
        { k::step(14), "SAVE TO 007? ENTER" },
        { k::enter, "SAVED" },
    });
    EXPECT_EQ(host.saves, (std::vector<int> { 6 }));
    EXPECT_FALSE(host.dirty);
}

TEST_F(Scenario, BrowsingPresetsWithBackAndFwdInTheWriteModes)
{
    play({ { k::tempo, "PATTERN WRITE: STEP", held }, { k::back, "" } });
    EXPECT_EQ(host.loads, (std::vector<int> { 399 }));
    play({ { k::fwd, "" }, { k::fwd, "" }, { k::back, "PATTERN WRITE: TAP", held } });
    play({ { k::fwd, "" } });
    EXPECT_EQ(host.loads, (std::vector<int> { 399, 0, 1, 2 }));
    play({ { k::track1, "" }, { k::back, "" } });
    EXPECT_EQ(host.loads, (std::vector<int> { 399, 0, 1, 2, 1 }));
}
} // namespace
} // namespace vx::test
