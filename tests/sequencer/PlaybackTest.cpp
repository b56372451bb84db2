/*
 * Checks the sequencer's playback by driving it through a Recorder, which feeds it fixed-size
 * blocks and logs every triggered hit with its absolute sample time. The tests cover bar length
 * from lastStep, pattern chains, track mode with and without CYCLE, flams and strong levels, the
 * TAP WRITE guide click, scale changes between bars, the cap on pending hits and the transport
 * requests. Most tests follow the same order: set pattern or transport atomics, request a start,
 * run whole steps, then compare the hits or the shown position atomics. The fixture's step helpers
 * rely on blockSize dividing stepSamples, so each step begins at offset 0 of a block.
 */
#include "Recorder.h"

#include <cmath>

namespace vx::test
{
namespace
{
// At 120 BPM a quarter lasts 0.5 s, so a sixteenth lasts 0.125 s, which is 6000 samples at 48000
// Hz.
constexpr int stepSamples = 6000; // 120 BPM, 1/16, 48 kHz

// Plays on the internal clock in blocks of 1000 samples, so every step falls at offset 0 of a block.
class Playback : public ::testing::Test
{
protected:
    Sequencer& seq() { return *r.seq; }

    // Marks pattern p with an instrument of its own on its first step, so each bar shows which pattern played.
    void markFirstStep(int p, int instrument) { seq().patterns[static_cast<std::size_t>(p)].set(instrument, 0, 1); }

    // Each step takes stepSamples / blockSize = 6 blocks, so 16 steps are 96 blocks; integer
    // division would drop any remainder if blockSize stopped dividing stepSamples.
    void playSteps(int steps)
    {
        for (int i = 0; i < steps * (stepSamples / blockSize); ++i)
            r.block(blockSize);
    }

    // Instruments heard on the first steps of bars, in order.
    std::vector<int> instruments() const
    {
        // Collects the instrument of every recorded hit, not only of bar starts, so the result
        // lists bar starts only while markFirstStep put the sole notes in the patterns.
        std::vector<int> out;
        for (const auto& h : r.hits)
            out.push_back(h.instrument);
        return out;
    }

    // 1000 divides 6000 evenly, which keeps steps on block boundaries.
    static constexpr int blockSize = 1000;
    Recorder r;
};

TEST_F(Playback, LastStepSetsTheBarLength)
{
    // The expected count (40 + last - 1) / last is the ceiling of 40 / last. With last 12, hits
    // fall at steps 0, 12, 24 and 36, which is 4 hits at 0, 72000, 144000 and 216000 samples. With
    // last 1, every step starts a bar, giving 40 hits.
    for (const int last : { 12, 1 })
    {
        // A fresh Recorder per case starts its clock and sequencer from zero, so the second case's
        // times are not offset by the first.
        Recorder fresh;
        fresh.seq->patterns[0].lastStep.store(last);
        fresh.seq->patterns[0].set(BD, 0, 1);
        fresh.startInternal();
        fresh.run(40 * stepSamples, blockSize);
        const auto times = fresh.timesOf(BD);
        ASSERT_EQ(times.size(), static_cast<std::size_t>((40 + last - 1) / last)) << last;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_EQ(times[i], static_cast<std::int64_t>(i) * last * stepSamples) << last;
    }
}

TEST_F(Playback, ChainPlaysItsPatternsInTurn)
{
    // Pattern p is marked with instrument p, so the instrument list reads directly as the pattern
    // order.
    for (int p = 0; p < 4; ++p)
        markFirstStep(p, p);
    seq().chainStart.store(0);
    seq().chainEnd.store(3);
    r.startInternal();
    // Five bars of 16 steps; the fifth wraps from chainEnd back to chainStart.
    playSteps(16 * 5);
    EXPECT_EQ(instruments(), (std::vector<int> { 0, 1, 2, 3, 0 }));
    EXPECT_EQ(seq().shownMeasure.load(), 4);
}

TEST_F(Playback, ChainEndBelowChainStartRepeatsChainStart)
{
    markFirstStep(5, SD);
    markFirstStep(6, LT);
    seq().chainStart.store(5);
    // With chainEnd below chainStart, only pattern 5 repeats. Pattern 6 carries LT so that any
    // step past 5 would show up.
    seq().chainEnd.store(2);
    r.startInternal();
    playSteps(16 * 3);
    EXPECT_EQ(instruments(), (std::vector<int> { SD, SD, SD }));
}

TEST_F(Playback, APatternSelectedWhilePlayingStartsAtTheNextBar)
{
    for (int p = 0; p < 4; ++p)
        markFirstStep(p, p);
    markFirstStep(6, CP);
    seq().chainEnd.store(3);
    r.startInternal();
    // 64 steps finish the four chained bars, and 5 more put the playhead on step 6 of the fifth
    // bar, which is pattern 0 again.
    playSteps(16 * 4 + 5); // bar 5 (1-01 again) is under way
    seq().chainStart.store(6);
    seq().chainEnd.store(6);
    // Eleven more steps reach the bar's end (5 + 11 = 16); the new selection has not yet taken
    // over.
    playSteps(11);
    EXPECT_EQ(seq().currentPattern.load(), 0);
    // The first step of the next bar is where pattern 6 starts.
    playSteps(1);
    EXPECT_EQ(seq().currentPattern.load(), 6);
    EXPECT_EQ(instruments(), (std::vector<int> { 0, 1, 2, 3, 0, CP }));
}

TEST_F(Playback, LoweringLastStepBelowThePositionStartsTheNextBarWithoutCountingTheCutOne)
{
    markFirstStep(0, BD);
    markFirstStep(1, SD);
    seq().chainEnd.store(1);
    r.startInternal();
    playSteps(16 + 10); // bar 2 (1-02) has played ten steps
    // The position is already at step 11, beyond the new last step of 6, so the next step begins a
    // new bar. That bar goes back to pattern 0, and shownMeasure then reads 1 rather than 2.
    seq().patterns[1].lastStep.store(6);
    playSteps(1);
    EXPECT_EQ(instruments(), (std::vector<int> { BD, SD, BD }));
    EXPECT_EQ(seq().shownStep.load(), 0);
    EXPECT_EQ(seq().shownMeasure.load(), 1);
}

TEST_F(Playback, EmptyTrackPlaysTheFirstPatternOfItsBank)
{
    markFirstStep(0, BD);
    // No measures are written, so slot 2 plays pattern 0 and slot 5 plays pattern 48.
    markFirstStep(48, SD);
    for (const auto& [slot, instrument] : { std::pair { 2, BD }, std::pair { 5, SD } })
    {
        // Only the hit log is cleared; the sequencer keeps its state between cases and is started
        // again below.
        r.hits.clear();
        seq().trackMode.store(true);
        seq().currentTrack.store(slot);
        r.startInternal();
        playSteps(16 * 3);
        EXPECT_EQ(instruments(), (std::vector<int>(3, instrument))) << slot;
    }
}

TEST_F(Playback, TrackWithoutCycleStopsAfterItsLastMeasure)
{
    markFirstStep(7, LT);
    markFirstStep(8, MT);
    markFirstStep(9, HT);
    for (const int p : { 7, 8, 9 })
        ASSERT_TRUE(seq().writeMeasure(1, 99, p, 0));
    seq().trackMode.store(true);
    seq().currentTrack.store(1);
    seq().cycle.store(false);
    // An RS on the last step of pattern 9 shows that the final measure plays to its end before
    // playback stops.
    seq().patterns[9].set(RS, 15, 1);
    r.startInternal();
    playSteps(16 * 3);
    EXPECT_TRUE(seq().playing.load());
    // After three bars the sequencer is still playing, with shownMeasure at index 2, the third
    // measure.
    EXPECT_EQ(seq().shownMeasure.load(), 2);
    playSteps(16 * 2);
    EXPECT_FALSE(seq().playing.load());
    EXPECT_EQ(seq().shownStep.load(), -1);
    EXPECT_EQ(seq().currentPattern.load(), 9);
    EXPECT_EQ(instruments(), (std::vector<int> { LT, MT, HT, RS })); // the last measure played to its end

    // With CYCLE the fourth bar is measure 1 again.
    r.hits.clear();
    // Playback starts again from the stopped state, this time with CYCLE on.
    seq().cycle.store(true);
    r.startInternal();
    playSteps(16 * 4);
    EXPECT_EQ(instruments(), (std::vector<int> { LT, MT, HT, RS, LT }));
    EXPECT_EQ(seq().shownMeasure.load(), 0);
}

TEST_F(Playback, AMeasureByteAboveTheLastPatternPlaysIt)
{
    markFirstStep(95, CC);
    // A measure byte of 200 lies above the last pattern index, and the sequencer plays pattern 95
    // for it.
    seq().tracks[0].measures[0].store(200);
    seq().tracks[0].length.store(1);
    seq().trackMode.store(true);
    r.startInternal();
    playSteps(1);
    EXPECT_EQ(seq().currentPattern.load(), 95);
    EXPECT_EQ(instruments(), (std::vector<int> { CC }));
}

TEST_F(Playback, FlamStepPlaysGraceAndMainHitOnlyForFlammableInstruments)
{
    Pattern& p = seq().patterns[0];
    p.set(BD, 0, 1);
    p.set(RS, 0, 1);
    p.set(SD, 2, 2);
    p.set(accentRow, 2, 1);
    // Bits 0 and 2 mark steps 0 and 2 as flam steps. RS is also on step 0 but is expected to sound
    // once only.
    p.flamSteps.store(0b101);
    p.flam.store(0); // 20 ms
    r.startInternal();
    playSteps(3);
    // 20 ms at 48000 Hz is 960 samples.
    const int spacing = 960;
    // Five hits in all: a grace note and a main hit for BD, a single RS, and a grace note and a
    // main hit for SD. They are logged per instrument, so BD's main hit at 960 comes before RS at
    // 0.
    ASSERT_EQ(r.hits.size(), 5u);
    const auto expect = [&](std::size_t i, std::int64_t time, int instrument, float level, bool accent)
    {
        EXPECT_EQ(r.hits[i].time, time) << i;
        EXPECT_EQ(r.hits[i].instrument, instrument) << i;
        EXPECT_FLOAT_EQ(r.hits[i].level, level) << i;
        EXPECT_EQ(r.hits[i].accent, accent) << i;
    };
    // The grace note's level is 0.55 of its main hit: 0.55 × 0.72 = 0.396 for the normal BD, and
    // 0.55 × 1.0 for the strong SD.
    expect(0, 0, BD, 0.396f, false);
    expect(1, spacing, BD, 0.72f, false);
    expect(2, 0, RS, 0.72f, false);
    expect(3, 2 * stepSamples, SD, 0.55f, false); // accented strong step: the grace note is neither
    expect(4, 2 * stepSamples + spacing, SD, 1.0f, true);
}

TEST_F(Playback, StrongBitsPlayFullLevelForEveryInstrument)
{
    Pattern& p = seq().patterns[0];
    // RC's row bit and strong bit are written directly. The expected hits give RC 1.0 against 0.72
    // for the normal CH, and CH is triggered first.
    p.rows[RC].store(1);
    p.strong[RC].store(1); // only stored data can make a ride strong
    p.set(CH, 0, 1);
    r.startInternal();
    playSteps(1);
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_EQ(r.hits[0].instrument, CH);
    EXPECT_FLOAT_EQ(r.hits[0].level, 0.72f);
    EXPECT_EQ(r.hits[1].instrument, RC);
    EXPECT_FLOAT_EQ(r.hits[1].level, 1.0f);
}

TEST_F(Playback, GuideClicksOnQuarterNotesOnlyInTapWrite)
{
    struct Case
    {
        int scale;
        bool tapWrite;
        std::vector<int> steps;
    };
    // Scale 0 has four steps a quarter, so clicks fall on every fourth step. Scale 3 has three
    // steps a quarter, so clicks fall on every third step, through step 15. Without TAP WRITE
    // there are no clicks at all.
    const Case cases[] = { { 0, true, { 0, 4, 8, 12 } }, { 3, true, { 0, 3, 6, 9, 12, 15 } }, { 0, false, {} } };
    for (const auto& c : cases)
    {
        Recorder g;
        Pattern& p = g.seq->patterns[0];
        p.scale.store(c.scale);
        // Shuffle is set so that the `time % step` check proves the click ignores it.
        p.shuffle.store(6);
        g.seq->guide.store(true);
        g.seq->tapWrite.store(c.tapWrite);
        g.startInternal();
        // 120 BPM at 1/8 triplet is 8000 samples a step; 1000-sample blocks keep every step at offset 0.
        const int step = c.scale == 3 ? 8000 : stepSamples;
        g.run(16 * static_cast<std::int64_t>(step), blockSize);
        std::vector<int> clicked;
        for (const auto& h : g.hits)
        {
            EXPECT_EQ(h.instrument, RS);
            EXPECT_FALSE(h.accent);
            EXPECT_EQ(h.time % step, 0) << "the click is never shuffled";
            // The click on the bar's first step is louder (0.9) than the other quarter clicks
            // (0.5).
            EXPECT_FLOAT_EQ(h.level, h.time == 0 ? 0.9f : 0.5f);
            clicked.push_back(static_cast<int>(h.time / step));
        }
        EXPECT_EQ(clicked, c.steps) << c.scale;
    }
}

// A chain of patterns of different scales: a bar's steps take its own pattern's length from its first step on, across
// block boundaries too.
TEST(ScaleChange, EveryStepOfABarTakesItsPatternsLength)
{
    // 0.5 s a quarter divided by 3 steps is 1/6 s, which is 8000 samples at 48 kHz.
    constexpr int tripletStepSamples = 8000; // 1/8 triplet at 120 BPM, 48 kHz
    constexpr int bar0 = 16 * stepSamples;
    constexpr int bar1 = 16 * tripletStepSamples;
    // 512 divides neither step length, so most steps land mid-block, including the switch into and
    // out of the triplet bar.
    for (const int blockSize : { 1000, 512 })
    {
        Recorder r;
        r.seq->patterns[1].scale.store(3);
        for (const int p : { 0, 1 })
            r.seq->patterns[static_cast<std::size_t>(p)].rows[CH].store(0xffff);
        r.seq->chainEnd.store(1);
        r.startInternal();
        // Two bars plus one step, so the first step of the third bar, pattern 0 again, sounds at
        // 96000 + 128000 = 224000.
        r.run(bar0 + bar1 + stepSamples, blockSize);

        std::vector<std::int64_t> expected;
        for (int s = 0; s < 16; ++s)
            expected.push_back(s * stepSamples);
        for (int s = 0; s < 16; ++s)
            expected.push_back(bar0 + s * tripletStepSamples);
        expected.push_back(bar0 + bar1);
        EXPECT_EQ(r.timesOf(CH), expected) << blockSize;
    }
}

TEST(PendingHits, AtMostSixtyFourWaitAndTheRestAreLost)
{
    // Twenty steps of MIDI clock in one short block: every flam main hit falls after its end.
    Recorder r;
    Pattern& p = r.seq->patterns[0];
    // All 16 steps are on for each instrument from BD to HT; the expected 20 × 5 hits show that
    // this range spans five instruments.
    for (int i = BD; i <= HT; ++i)
        p.rows[static_cast<std::size_t>(i)].store(0xffff);
    p.flamSteps.store(0xffff);
    r.seq->sync.store(Sequencer::syncMidiClock);
    r.seq->midiRealtime(0xFA, 0);
    for (int t = 0; t < 20 * 6; ++t)
        r.seq->midiRealtime(0xF8, 0);
    r.block(64);
    EXPECT_EQ(r.hits.size(), 20u * 5u); // the grace notes
    r.hits.clear();
    r.block(8192);
    // Of the 100 main hits left waiting after the 64-sample block, only 64 sound in the next one.
    EXPECT_EQ(r.hits.size(), 64u);
    for (const auto& h : r.hits)
        EXPECT_FLOAT_EQ(h.level, 0.72f);
}

TEST(Transport, StartAndStopInOneBlockLeaveTheMachineStopped)
{
    Recorder r;
    r.seq->patterns[0].set(BD, 0, 1);
    // Both requests are set before one block, and the result is a stopped machine with nothing
    // played.
    r.seq->startRequest.store(true);
    r.seq->stopRequest.store(true);
    r.block(512);
    EXPECT_FALSE(r.seq->playing.load());
    EXPECT_TRUE(r.hits.empty());
}

TEST(Transport, StopKeepsThePositionAndContinueResumesFromIt)
{
    Recorder r;
    for (int s = 0; s < 16; ++s)
        r.seq->patterns[0].set(s < 11 ? s : BD, s, 1); // instrument = step for the first eleven steps
    r.startInternal();
    // Five steps play steps 0 to 4, whose instruments are 0 to 4.
    r.run(5 * stepSamples, 1000); // steps 1 to 5
    r.seq->stopRequest.store(true);
    r.run(20 * stepSamples, 1000);
    EXPECT_EQ(r.seq->shownStep.load(), -1);
    EXPECT_EQ(r.hits.size(), 5u);
    // The first block after continue plays step index 5, whose instrument is 5.
    r.seq->continueRequest.store(true);
    r.block(1000);
    ASSERT_EQ(r.hits.size(), 6u);
    EXPECT_EQ(r.hits.back().instrument, 5);
    EXPECT_EQ(r.seq->shownStep.load(), 5);
}

TEST(Transport, HitsWaitingAtAStopStillSoundButAStartDropsThem)
{
    for (const bool restart : { false, true })
    {
        Recorder r;
        Pattern& p = r.seq->patterns[0];
        p.set(SD, 1, 1);
        p.shuffle.store(6); // step 2 sounds 1980 samples late
        r.startInternal();
        // Step 1 starts at 6000, but its shuffled hit at 7980 lies past this block's end at 6100,
        // so it is left waiting.
        r.block(stepSamples + 100);
        (restart ? r.seq->startRequest : r.seq->stopRequest).store(true);
        // This block covers 6100 to 10100, which includes the waiting hit's time of 7980.
        r.block(4000);
        EXPECT_EQ(r.timesOf(SD).size(), restart ? 0u : 1u) << restart;
        if (!restart)
        {
            EXPECT_EQ(r.timesOf(SD)[0], stepSamples + 1980);
        }
    }
}

TEST(Transport, PrepareGoesBackToTheTopWithoutChangingWhetherItPlays)
{
    Recorder r;
    r.seq->patterns[0].set(BD, 0, 1);
    r.seq->patterns[1].set(SD, 0, 1);
    r.seq->chainEnd.store(1);
    r.startInternal();
    // The run ends four steps into the second bar, pattern 1, with the last block holding only 100
    // samples.
    r.run(20 * stepSamples + 100, 1000);
    EXPECT_EQ(r.seq->currentPattern.load(), 1);
    r.seq->prepare(48000.0);
    EXPECT_TRUE(r.seq->playing.load());
    EXPECT_EQ(r.seq->currentPattern.load(), 0);
    r.hits.clear();
    r.block(1000);
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].instrument, BD);
    // The next block begins at sample 120100, and BD sounds at its offset 0, the top of pattern 0.
    EXPECT_EQ(r.hits[0].time, r.clock - 1000);
}
} // namespace
} // namespace vx::test
