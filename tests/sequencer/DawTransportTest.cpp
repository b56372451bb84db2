/*
 * Drives the sequencer under DAW sync through a fixture that plays the host. Each block hands the
 * recorder the host's playing flag, quarter-note position and tempo, then advances the position by
 * the block's length, but only while playing. Tests change those three fields between blocks to
 * mimic host starts, stops, jumps, loops and tempo changes. They then check the hits, the shown
 * step and measure, and the chosen pattern. With four steps per quarter note, one step at 120 BPM
 * and 48 kHz is 6000 samples.
 */
#include "Recorder.h"

#include <cmath>

namespace vx::test
{
namespace
{
constexpr double sampleRate = 48000.0;

// A host transport: its position advances with its own tempo while it plays.
class DawTransport : public ::testing::Test
{
protected:
    DawTransport()
    {
        r.seq->sync.store(Sequencer::syncDaw);
        r.seq->patterns[0].rows[BD].store(0xffff);
    }

    // 512 samples at 120 BPM advance ppq by 512 x 2 / 48000, about 0.0213 quarter notes.
    void block(int n = 512)
    {
        r.block(n, 120.0, { playing, ppq, bpm });
        if (playing)
            ppq += n * bpm / 60.0 / sampleRate;
    }

    void blocks(int count, int n = 512)
    {
        for (int i = 0; i < count; ++i)
            block(n);
    }

    Recorder r;
    bool playing = false;
    double ppq = 0.0;
    double bpm = 120.0;
};

TEST_F(DawTransport, HostStartMidBarPlaysTheStepOfItsPosition)
{
    playing = true;
    ppq = 1.0; // step 5 of the bar
    block();
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].time, 0);
    EXPECT_EQ(r.seq->shownStep.load(), 4);
    EXPECT_TRUE(r.seq->playing.load());
}

TEST_F(DawTransport, HostStopStopsTheMachine)
{
    playing = true;
    blocks(30);
    playing = false;
    const auto heard = r.hits.size();
    blocks(30);
    EXPECT_FALSE(r.seq->playing.load());
    EXPECT_EQ(r.seq->shownStep.load(), -1);
    EXPECT_EQ(r.hits.size(), heard);
}

TEST_F(DawTransport, JumpRelocatesToTheStepOfTheNewPosition)
{
    playing = true;
    blocks(30);
    // Quarter 10 is in bar index 2 (10 / 4) at step (10 - 8) x 4 = 8, and its hit lands on the
    // block's first sample.
    ppq = 10.0; // bar 3, step 9
    const auto before = r.hits.size();
    block();
    ASSERT_EQ(r.hits.size(), before + 1);
    EXPECT_EQ(r.hits.back().time, r.clock - 512);
    EXPECT_EQ(r.seq->shownStep.load(), 8);
    EXPECT_EQ(r.seq->shownMeasure.load(), 2);
}

TEST_F(DawTransport, LoopBackToTheStartRestartsTheChain)
{
    r.seq->patterns[1].rows[SD].store(0xffff);
    r.seq->chainEnd.store(1);
    playing = true;
    blocks(200); // into bar 2 (a bar is 96000 samples), 1-02
    EXPECT_EQ(r.seq->currentPattern.load(), 1);
    ppq = 0.0;
    block();
    EXPECT_EQ(r.seq->currentPattern.load(), 0);
    EXPECT_EQ(r.seq->shownStep.load(), 0);
    EXPECT_EQ(r.hits.back().instrument, BD);
}

TEST_F(DawTransport, RelocatingOntoALaterBarStartAlsoPlaysChainStart)
{
    r.seq->patterns[1].rows[SD].store(0xffff);
    r.seq->chainEnd.store(1);
    playing = true;
    ppq = 8.0; // bar 3
    block();
    EXPECT_EQ(r.seq->currentPattern.load(), 0);
    EXPECT_EQ(r.hits.back().instrument, BD);
    // 188 x 512 = 96256 samples, which passes the 96000 samples of one bar.
    blocks(188); // the next bar goes on with the chain
    EXPECT_EQ(r.seq->currentPattern.load(), 1);
}

TEST_F(DawTransport, APositionATinyBitPastAStepPlaysItOnceAtOffsetZero)
{
    playing = true;
    ppq = 1.0 + 1.0e-10;
    block();
    block();
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].time, 0);
    blocks(20);
    ASSERT_GE(r.hits.size(), 2u);
    // The next step follows a whole step later, at 6000, not shifted by the tiny overshoot.
    EXPECT_EQ(r.hits[1].time, 6000);
}

TEST_F(DawTransport, HostTempoChangeMovesTheGrid)
{
    playing = true;
    while (ppq < 4.0 - 1.0e-9)
        block(500); // one bar at 120 BPM: 96000 samples, steps every 6000
    bpm = 90.0;     // from here on steps every 8000
    blocks(60, 500);
    const auto times = r.timesOf(BD);
    ASSERT_EQ(times.size(), 20u);
    // Hit 16 is the bar line at 96000, still 6000 after hit 15. The 30000 samples at 90 BPM add
    // four hits 8000 apart, 20 in all.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i] - times[i - 1], i <= 16 ? 6000 : 8000) << i;
}

TEST_F(DawTransport, StartWhileTheHostIsStoppedRunsOnItsOwnTempoUntilTheHostStarts)
{
    r.seq->startRequest.store(true);
    blocks(30); // 15360 samples at 120 BPM on the knob: steps at 0, 6000, 12000
    EXPECT_EQ(r.timesOf(BD).size(), 3u);
    playing = true;
    ppq = 2.5; // the host starts at step 11
    block();
    EXPECT_EQ(r.hits.back().time, r.clock - 512);
    EXPECT_EQ(r.seq->shownStep.load(), 10);
}

TEST_F(DawTransport, AHostTempoWithoutAGridSkipsTheStepsOfItsBlocks)
{
    playing = true;
    block();
    // For each bad tempo the position stays put for 40 blocks. The machine must keep playing yet
    // trigger nothing.
    for (const double bad : { 0.0, -120.0, std::nan(""), 1.0e300, 1.0e-300 })
    {
        const auto heard = r.hits.size();
        bpm = bad;
        for (int i = 0; i < 40; ++i)
            r.block(512, 120.0, { true, ppq, bpm });
        EXPECT_EQ(r.hits.size(), heard) << bad;
        EXPECT_TRUE(r.seq->playing.load()) << bad;
    }
    bpm = 120.0;
    ppq = 3.0;
    // With a usable tempo again, quarter 3 resumes at step index 12.
    block();
    EXPECT_EQ(r.seq->shownStep.load(), 12);
}
} // namespace
} // namespace vx::test
