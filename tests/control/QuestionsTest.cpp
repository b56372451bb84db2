#include "PanelFixture.h"

#include <thread>

namespace vx::test
{
namespace
{
namespace k = keys;

// A confirmation confirms only what the user just asked for: whatever they did instead of answering discards the
// question, and a later ENTER does what ENTER does when nothing waits.
struct Questions : Panel
{
    // What the preset menu's "Factory reset ALL 400 slots" asks.
    void askResetAll()
    {
        control.ask("RESET ALL 400? ENTER", [this] { ++resets; });
    }
    int resets = 0;
};

TEST_F(Questions, AForgottenResetDoesNotRunWhenEnterLaterPicksTheAccentRow)
{
    askResetAll();
    startPlaying();
    play({ { k::stopContinue, "" }, { k::instrumentSelect, "INSTRUMENT SELECT: PICK A KEY" } });
    play({ { k::enter, "TOTAL ACCENT: CLICK STEPS" } });
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(control.inst(), accentRow);
}

TEST_F(Questions, AForgottenSaveSurvivesNeitherAPatternKeyNorStop)
{
    host.slot = 140;
    play({ { k::step(14), "SAVE TO 141? ENTER", held }, { k::step(2), "" } });
    startPlaying();
    play({ { k::stopContinue, "" }, { k::enter, "" } });
    EXPECT_TRUE(host.saves.empty());
}

TEST_F(Questions, AForgottenClearLeavesThePattern)
{
    pattern(3).rows[static_cast<std::size_t>(SD)].store(1);
    play({ { k::clear, "CLEAR: PICK PATTERN" },
           { k::step(4), "CLEAR PTN 1-04? ENTER" },
           { k::patternGroup3, "PTN 3-01" } });
    play({ { k::patternGroup1, "PTN 1-01" }, { k::enter, "" } });
    EXPECT_EQ(rowOf(3, SD), 1u);
}

TEST_F(Questions, EnterRightAfterTheQuestionOrAfterSpareShiftStillRunsIt)
{
    askResetAll();
    play({ { k::enter, "" } });
    EXPECT_EQ(resets, 1);

    // The panel's SHIFT, latched or pressed twice, is part of reaching ENTER, not an answer.
    askResetAll();
    play({ { k::shift, "RESET ALL 400? ENTER" }, { k::shift, "RESET ALL 400? ENTER" }, { k::enter, "" } });
    EXPECT_EQ(resets, 2);

    // SHIFT held for SAVE asks its own question, which replaces the one before.
    askResetAll();
    play({ { k::step(14), "SAVE TO 001? ENTER", held }, { k::enter, "SAVED" } });
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(host.saves, (std::vector<int> { 0 }));
}

TEST_F(Questions, ADiscardFromAHostThreadHoldsAtOnceAndTheTimerLetsTheActionGo)
{
    auto held = std::make_shared<int>(0);
    control.ask("RESET ALL 400? ENTER", [this, held] { ++resets; });
    std::thread other([this] { control.discardQuestion(); });
    other.join();

    // No tick has run: the question is gone for the screen and for ENTER all the same.
    EXPECT_EQ(control.screenMessage(), "");
    EXPECT_FALSE(control.questionWaiting());
    control.tick();
    EXPECT_EQ(held.use_count(), 1);
    press(k::enter);
    EXPECT_EQ(resets, 0);
}
} // namespace
} // namespace vx::test
