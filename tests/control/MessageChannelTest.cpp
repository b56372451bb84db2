/*
 * Checks the panel's timed channel: show puts a message up for a number of ticks, ask lays a
 * question over it that only answer removes, and each tick counts down the message and the key
 * flash and advances the blink counter. The fixture drives HardwareControl with no host and reads
 * its state back through the accessors after a chosen number of ticks. A question carries an
 * action that answer runs once, and that action may itself show a message or ask again.
 */
#include "HardwareControl.h"
#include "Keys.h"
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
class MessageChannel : public testing::Test
{
protected:
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            control.tick();
    }

    // Declared before control, so the Sequencer exists when control's initializer binds to it,
    // since members are built in declaration order.
    std::unique_ptr<vx::Sequencer> sequencer = std::make_unique<vx::Sequencer>();
    vx::HardwareControl control { *sequencer };
};

TEST_F(MessageChannel, MessageShowsForSixtyTicksThenTheStatusScreenReturns)
{
    control.show("CYCLE PLAY ON");
    // The default duration is sixty ticks: after 59 the count reads 1, and the sixtieth tick
    // empties the message and the screen.
    tick(59);
    EXPECT_EQ(control.screenMessage(), "CYCLE PLAY ON");
    EXPECT_EQ(control.messageTicks(), 1);
    tick(1);
    EXPECT_EQ(control.message(), "");
    EXPECT_EQ(control.screenMessage(), "");
    EXPECT_EQ(control.messageTicks(), 0);
    // Further ticks leave the count at 0 instead of taking it below zero.
    tick(5);
    EXPECT_EQ(control.messageTicks(), 0);
}

TEST_F(MessageChannel, NewMessageReplacesTheShownOneAndRestartsTheCount)
{
    control.show("GUIDE ON");
    tick(40);
    // Forty plus 59 ticks would already pass sixty from the first show, so the second text still
    // standing shows that the count restarted.
    control.show("GUIDE OFF");
    tick(59);
    EXPECT_EQ(control.screenMessage(), "GUIDE OFF");
    tick(1);
    EXPECT_EQ(control.screenMessage(), "");
}

TEST_F(MessageChannel, LongerMessagesKeepTheirOwnDuration)
{
    control.show("INIT: CLICK STEPS = BASS DRUM", 150);
    tick(149);
    EXPECT_EQ(control.message(), "INIT: CLICK STEPS = BASS DRUM");
    tick(1);
    EXPECT_EQ(control.message(), "");
}

TEST_F(MessageChannel, QuestionHidesTheMessageUntilEnterRunsIt)
{
    int cleared = 0;
    control.show("LAST STEP 12");
    control.ask("CLEAR PTN 1-04? ENTER",
                [&]
                {
                    ++cleared;
                    control.show("CLEARED");
                });
    // The question is on screen even though a message was shown first.
    tick(30);
    EXPECT_EQ(control.screenMessage(), "CLEAR PTN 1-04? ENTER");

    // The message underneath runs out while the question waits; the question does not.
    tick(100);
    EXPECT_EQ(control.message(), "");
    EXPECT_EQ(control.screenMessage(), "CLEAR PTN 1-04? ENTER");

    // answer returns true only while a question waits, and runs its action exactly once.
    EXPECT_TRUE(control.answer());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(control.pendingPrompt(), "");
    EXPECT_FALSE(control.questionWaiting());
    EXPECT_EQ(control.screenMessage(), "CLEARED");

    EXPECT_FALSE(control.answer());
    EXPECT_EQ(cleared, 1);
}

TEST_F(MessageChannel, SecondQuestionReplacesTheFirst)
{
    std::vector<std::string> ran;
    control.ask("CLEAR TRACK 1? ENTER", [&] { ran.push_back("track"); });
    control.ask("SAVE TO 007? ENTER", [&] { ran.push_back("save"); });
    EXPECT_EQ(control.screenMessage(), "SAVE TO 007? ENTER");
    control.answer();
    EXPECT_EQ(ran, std::vector<std::string> { "save" });
}

TEST_F(MessageChannel, ActionMayAskTheNextQuestion)
{
    // The question asked inside the action is the one left waiting after answer returns.
    control.ask("COPY 1-02 TO 2-03? ENTER", [&] { control.ask("SAVE TO 001? ENTER", [] {}); });
    control.answer();
    EXPECT_EQ(control.pendingPrompt(), "SAVE TO 001? ENTER");
    EXPECT_TRUE(control.questionWaiting());
}

TEST_F(MessageChannel, TimerBlinksAndCountsTheFlashDownToZero)
{
    // INSTRUMENT SELECT, then step key 3: its lamp flashes.
    control.press(vx::keys::instrumentSelect, false, false);
    control.press(vx::keys::step(3), false, false);
    // step(3) is key index 2, and its flash starts at nine ticks.
    EXPECT_EQ(control.flashKey(), 2);
    EXPECT_EQ(control.flashTicks(), 9);
    tick(9);
    EXPECT_EQ(control.flashTicks(), 0);
    tick(3);
    EXPECT_EQ(control.flashTicks(), 0);
    // blink advanced once for each of the 12 ticks, including the ticks after the flash ran out.
    EXPECT_EQ(control.blink(), 12);
}

TEST_F(MessageChannel, BlinkCounterWrapsToZeroInsteadOfOverflowing)
{
    EXPECT_EQ(vx::HardwareControl::nextBlink(INT_MAX - 1), INT_MAX);
    EXPECT_EQ(vx::HardwareControl::nextBlink(INT_MAX), 0);
}
} // namespace
