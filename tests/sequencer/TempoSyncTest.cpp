/*
 * Checks the tempo-sync logic that the processor runs from its timer and its sync button.
 * updateTempoSync sets extTempo from the host tempo according to the sync source. tempoKnobTarget
 * returns where the knob should move, if anywhere. toggleSync switches source and returns an
 * optional knob value and a display message. The fixture keeps the knob and the remembered
 * internal tempo; the calls update intTempo themselves, while timerTick and pressSync apply the
 * returned knob value.
 */
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vx
{
namespace
{
// The processor's side of the tempo knob: the knob's value and the remembered internal tempo.
class TempoSync : public ::testing::Test
{
protected:
    // One tick of the processor's timer; returns whether the knob moved.
    bool timerTick()
    {
        const auto target = seq->tempoKnobTarget(knob, intTempo);
        if (target)
            knob = *target;
        return target.has_value();
    }

    void pressSync()
    {
        const auto change = seq->toggleSync(knob, intTempo);
        if (change.tempo)
            knob = *change.tempo;
        message = change.message;
    }

    std::unique_ptr<Sequencer> seq = std::make_unique<Sequencer>();
    float knob = 120.0f;
    float intTempo = 120.0f;
    std::string message;
};

TEST_F(TempoSync, ExternalTempoFollowsTheSource)
{
    struct Case
    {
        int source;
        bool hasPosition;
        double hostBpm;
        float before, after;
    };
    // Internal sync resets extTempo to 0. DAW sync takes 133 when the host reports a position, but
    // keeps the old value without one, or for a tempo of 1 or NaN. MIDI clock leaves extTempo
    // untouched.
    const Case cases[] = {
        { Sequencer::syncInternal, true, 133.0, 99.0f, 0.0f },
        { Sequencer::syncDaw, true, 133.0, 99.0f, 133.0f },
        { Sequencer::syncDaw, false, 133.0, 99.0f, 99.0f },
        { Sequencer::syncDaw, true, 1.0, 99.0f, 99.0f },
        { Sequencer::syncDaw, true, std::nan(""), 99.0f, 99.0f },
        { Sequencer::syncMidiClock, true, 133.0, 99.0f, 99.0f },
    };
    for (const auto& c : cases)
    {
        seq->sync.store(c.source);
        seq->extTempo.store(c.before);
        seq->updateTempoSync(c.hasPosition, c.hostBpm);
        EXPECT_EQ(seq->extTempo.load(), c.after) << c.source << " " << c.hostBpm;
    }
}

TEST_F(TempoSync, KnobFollowsAnExternalClockWithinItsRange)
{
    EXPECT_FALSE(timerTick()); // internal: nothing to follow
    seq->sync.store(Sequencer::syncMidiClock);
    seq->extTempo.store(97.3f);
    knob = 131.0f;
    // The first tick under an external clock saves the knob's 131 into intTempo before moving the
    // knob to 97.3.
    EXPECT_TRUE(timerTick());
    EXPECT_FLOAT_EQ(intTempo, 131.0f); // the machine's own tempo is remembered when the clock takes over
    EXPECT_FLOAT_EQ(knob, 97.3f);
    knob = 97.34f;
    EXPECT_FALSE(timerTick()); // within 0.05 BPM
    seq->extTempo.store(300.0f);
    EXPECT_TRUE(timerTick());
    // A tempo of 300 is limited to the knob's top value of 290; once there, later ticks find
    // nothing to move.
    EXPECT_FLOAT_EQ(knob, 290.0f);
    EXPECT_FALSE(timerTick()); // at the end of its range the knob stays put
    seq->extTempo.store(0.0f);
    knob = 100.0f;
    // An extTempo of 0 gives no target, so the knob and the remembered tempo stay as they are.
    EXPECT_FALSE(timerTick());
    EXPECT_FLOAT_EQ(intTempo, 131.0f);
}

TEST_F(TempoSync, LeavingDawSyncWithTheButtonRestoresTheTempo)
{
    knob = 104.5f;
    pressSync();
    EXPECT_EQ(seq->sync.load(), Sequencer::syncDaw);
    EXPECT_EQ(message, "SYNC: DAW TEMPO");
    EXPECT_FLOAT_EQ(knob, 104.5f);

    seq->updateTempoSync(true, 140.0);
    EXPECT_TRUE(timerTick());
    EXPECT_FLOAT_EQ(knob, 140.0f);

    // The second press returns to internal sync, clears extTempo, and puts the knob back to the
    // 104.5 saved at the first press.
    pressSync();
    EXPECT_EQ(seq->sync.load(), Sequencer::syncInternal);
    EXPECT_EQ(seq->extTempo.load(), 0.0f);
    EXPECT_EQ(message, "SYNC OFF: INTERNAL TEMPO");
    EXPECT_FLOAT_EQ(knob, 104.5f);
    EXPECT_FALSE(timerTick());
}

TEST_F(TempoSync, ButtonFromMidiClockGoesToDawAndFollowsAtOnce)
{
    seq->sync.store(Sequencer::syncMidiClock);
    knob = 90.0f;
    EXPECT_FALSE(timerTick());
    EXPECT_FLOAT_EQ(intTempo, 90.0f);
    knob = 100.0f;
    seq->extTempo.store(126.0f);
    // From MIDI clock the button goes to DAW and moves the knob to the current extTempo straight
    // away, while intTempo keeps its value.
    pressSync();
    EXPECT_EQ(seq->sync.load(), Sequencer::syncDaw);
    EXPECT_FLOAT_EQ(knob, 126.0f);
    EXPECT_FLOAT_EQ(intTempo, 90.0f); // kept from when the internal tempo was left
}

TEST_F(TempoSync, TapeSyncBackToInternalLeavesTheKnobWhereTheClockPutIt)
{
    knob = 111.0f;
    seq->sync.store(Sequencer::syncDaw);
    seq->updateTempoSync(true, 150.0);
    EXPECT_TRUE(timerTick());
    // Storing the source directly, without the button, restores nothing: the knob stays at the
    // clock's 150.
    seq->sync.store(Sequencer::syncInternal);
    seq->updateTempoSync(true, 150.0);
    EXPECT_FALSE(timerTick());
    EXPECT_FLOAT_EQ(knob, 150.0f);
    EXPECT_FLOAT_EQ(intTempo, 111.0f);
}

TEST_F(TempoSync, ARememberedTempoOutsideTheKnobsRangeIsLimited)
{
    // A restored tempo is limited to 37–290, and NaN becomes 120.
    for (const auto& [stored, restored] :
         { std::pair { 500.0f, 290.0f }, std::pair { 3.0f, 37.0f }, std::pair { std::nanf(""), 120.0f } })
    {
        seq->sync.store(Sequencer::syncDaw);
        intTempo = stored;
        pressSync();
        EXPECT_FLOAT_EQ(knob, restored) << stored;
    }
}

TEST(SyncName, DisplayTexts)
{
    EXPECT_STREQ(Sequencer::syncName(0), "SYNC: INTERNAL");
    EXPECT_STREQ(Sequencer::syncName(1), "SYNC: DAW");
    EXPECT_STREQ(Sequencer::syncName(2), "SYNC: MIDI CLOCK");
    // Any source value above 2 reads as MIDI clock.
    EXPECT_STREQ(Sequencer::syncName(7), "SYNC: MIDI CLOCK");
}
} // namespace
} // namespace vx
