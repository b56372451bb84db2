/*
 * Checks how setMode and the restore calls reshape the panel and the Sequencer it shares. Each
 * mode sets the sequencer's trackMode and tapWrite flags. The track modes also set currentTrack
 * from the panel's bank and track, four tracks to a bank. A mode change drops a waiting question
 * and typed digits and keeps the shown message. Step arming survives only when the mode stays the
 * same, and the track-write cursor stays within the track's length. Restored values that are out
 * of range are clamped onto existing slots.
 */
#include "HardwareControl.h"
#include "Keys.h"
#include "PatternIndex.h"
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using vx::Mode;

class Modes : public testing::Test
{
protected:
    // Writes the length straight into the sequencer, the way a change made outside the panel
    // would, so the tests can see how setMode treats it.
    void setTrackLength(int slot, int length) { sequencer->tracks[slot].length.store(length); }

    std::unique_ptr<vx::Sequencer> sequencer = std::make_unique<vx::Sequencer>();
    vx::HardwareControl control { *sequencer };
};

TEST(ModeName, NamesEveryModeAndReadsBadValuesAsPatternPlay)
{
    EXPECT_STREQ(vx::modeName(Mode::ptnPlay), "PTN PLAY");
    EXPECT_STREQ(vx::modeName(Mode::stepWrite), "STEP WRITE");
    EXPECT_STREQ(vx::modeName(Mode::tapWrite), "TAP WRITE");
    EXPECT_STREQ(vx::modeName(Mode::trkPlay), "TRK PLAY");
    EXPECT_STREQ(vx::modeName(Mode::trkWrite), "TRK WRITE");
    // 5 and -1 lie outside the five named modes, and both read as PTN PLAY.
    EXPECT_STREQ(vx::modeName(static_cast<Mode>(5)), "PTN PLAY");
    EXPECT_STREQ(vx::modeName(static_cast<Mode>(-1)), "PTN PLAY");
}

TEST_F(Modes, EachModeSetsTheSequencersFlags)
{
    struct Case
    {
        Mode mode;
        bool trackMode;
        bool tapWrite;
    };
    // tapWrite comes twice and ptnPlay last, so each flag is also checked after leaving a mode
    // that set it: setMode clears flags as well as setting them.
    const Case cases[] = { { Mode::tapWrite, false, true },   { Mode::trkPlay, true, false },
                           { Mode::stepWrite, false, false }, { Mode::trkWrite, true, false },
                           { Mode::tapWrite, false, true },   { Mode::ptnPlay, false, false } };
    for (const Case& c : cases)
    {
        control.setMode(c.mode);
        EXPECT_EQ(control.mode(), c.mode);
        EXPECT_EQ(sequencer->trackMode.load(), c.trackMode) << vx::modeName(c.mode);
        EXPECT_EQ(sequencer->tapWrite.load(), c.tapWrite) << vx::modeName(c.mode);
    }
}

TEST_F(Modes, TrackModesPlayTheSelectedTrackOfTheTrackBank)
{
    // TRACK 3 of BANK II, then back to writing patterns: only the track modes choose the track that plays.
    control.restoreSelection(1, 0, 0);
    control.press(vx::keys::track1 + 2, false, false);
    // Set by hand to a value that stepWrite must leave alone; only a track mode rewrites it.
    sequencer->currentTrack.store(1);
    control.setMode(Mode::stepWrite);
    EXPECT_EQ(sequencer->currentTrack.load(), 1);

    control.setMode(Mode::trkPlay);
    // Bank 1 times four tracks, plus track index 2, gives slot 6.
    EXPECT_EQ(sequencer->currentTrack.load(), 6);

    // SHIFT + TRACK 3 in BANK I writes track 3.
    control.restoreSelection(0, 0, 0);
    // SHIFT with a track key enters TRK WRITE directly; in BANK I, track index 2 is slot 2.
    control.press(vx::keys::track1 + 2, true, false);
    EXPECT_EQ(control.mode(), Mode::trkWrite);
    EXPECT_EQ(sequencer->currentTrack.load(), 2);
}

TEST_F(Modes, ModeChangeDiscardsQuestionAndDigitsButKeepsTheMessage)
{
    // Runs the same setup twice, once into a write mode and once into PTN PLAY.
    for (Mode target : { Mode::stepWrite, Mode::ptnPlay })
    {
        bool ran = false;
        // SHIFT with step keys types digits, here 1 and then 2, giving "12".
        control.press(vx::keys::step(1), true, false);
        control.press(vx::keys::step(2), true, false);
        ASSERT_EQ(control.numberEntry(), "12");
        control.show("LAST STEP 12");
        control.ask("CLEAR TRACK 2? ENTER", [&] { ran = true; });
        control.setMode(target);

        EXPECT_EQ(control.pendingPrompt(), "");
        EXPECT_FALSE(control.questionWaiting());
        EXPECT_EQ(control.numberEntry(), "");
        EXPECT_EQ(control.screenMessage(), "LAST STEP 12");
        // No tick has run, so the message still holds its full messageShowTicks count.
        EXPECT_EQ(control.messageTicks(), vx::HardwareControl::messageShowTicks);
        // With the question discarded, answer returns false and the action never runs.
        EXPECT_FALSE(control.answer());
        EXPECT_FALSE(ran);
    }
}

TEST_F(Modes, StepArmingSurvivesOnlyTheSameMode)
{
    control.setMode(Mode::stepWrite);
    control.press(vx::keys::instrumentSelect, false, false);
    control.press(vx::keys::step(3), false, false);
    ASSERT_TRUE(control.stepArmed());
    // Setting the mode the panel is already in keeps the armed step; switching to another mode
    // drops it.
    control.setMode(Mode::stepWrite);
    EXPECT_TRUE(control.stepArmed());
    control.setMode(Mode::tapWrite);
    EXPECT_FALSE(control.stepArmed());
}

TEST_F(Modes, EnteringTrackWriteStartsAtTheFirstMeasure)
{
    setTrackLength(0, 10);
    control.setMode(Mode::trkWrite);
    for (int i = 0; i < 4; ++i)
        control.press(vx::keys::fwd, false, false);
    // Track 0 has 10 measures, so four FWD presses move the cursor to 4.
    ASSERT_EQ(control.cursor(), 4);
    control.setMode(Mode::trkPlay);
    // Leaving TRK WRITE and coming back starts again at the first measure, cursor 0.
    control.setMode(Mode::trkWrite);
    EXPECT_EQ(control.cursor(), 0);
}

TEST_F(Modes, ReenteringTrackWriteKeepsTheCursorWithinTheTrack)
{
    // SHIFT + TRACK 2 of BANK II, then seven measures on.
    setTrackLength(5, 10);
    control.restoreSelection(1, 0, 0);
    // SHIFT with TRACK 2 while BANK II is selected enters TRK WRITE on slot 5, whose length was
    // set to 10 above.
    control.press(vx::keys::track1 + 1, true, false);
    for (int i = 0; i < 7; ++i)
        control.press(vx::keys::fwd, false, false);

    // Setting TRK WRITE again while already in it keeps the cursor at 7.
    control.setMode(Mode::trkWrite);
    EXPECT_EQ(control.cursor(), 7);

    // The track was cut meanwhile: the cursor may stand just after its last measure, no further.
    setTrackLength(5, 3);
    control.setMode(Mode::trkWrite);
    // With 3 measures the cursor may rest at index 3, just past the last measure, so 7 becomes 3.
    EXPECT_EQ(control.cursor(), 3);

    setTrackLength(5, 0);
    control.setMode(Mode::trkPlay);
    // An empty track leaves only position 0, and that holds when switching to TRK PLAY too.
    EXPECT_EQ(control.cursor(), 0);
}

// A saved state or a host's hand-over may carry anything; what it selects is always an existing slot.
TEST_F(Modes, OutOfRangeRestoredSelectionStaysOnAnExistingSlot)
{
    control.restorePanel(Mode::trkPlay, 9, 40, true);
    control.setMode(Mode::trkPlay);
    // Track 9 clamps to 3, the last of a bank's tracks, and instrument 40 clamps to accentRow;
    // bank 0 with track 3 gives currentTrack 3.
    EXPECT_EQ(control.track(), 3);
    EXPECT_EQ(control.inst(), vx::accentRow);
    EXPECT_EQ(sequencer->currentTrack.load(), 3);

    control.restorePanel(Mode::trkPlay, -1, -1, true);
    // A negative track and instrument clamp to 0. Bank 7 becomes BANK II, group -2 the first
    // group, and pattern 99 becomes 15, giving patternsPerBank + 15.
    control.restoreSelection(7, -2, 99);
    EXPECT_EQ(control.track(), 0);
    EXPECT_EQ(control.inst(), 0);
    EXPECT_EQ(control.selectedPattern(), vx::patternsPerBank + 15);
}
} // namespace
