#include "Recorder.h"

namespace vx::test
{
namespace
{
constexpr int stepSamples = 6000; // 120 BPM, 1/16, 48 kHz
constexpr int blockSize = 1000;

// TAP WRITE on the internal clock; blocks of 1000 samples put every step at offset 0 of a block.
class TapRecording : public ::testing::Test
{
protected:
    TapRecording() { seq().tapWrite.store(true); }

    Sequencer& seq() { return *r.seq; }

    // Runs until the block that starts the given number of samples after the start.
    void runTo(std::int64_t sample) { r.run(sample - r.clock, blockSize); }

    std::uint32_t row(int instrument) { return seq().patterns[0].rows[static_cast<std::size_t>(instrument)].load(); }

    std::uint32_t strongRow(int instrument)
    {
        return seq().patterns[0].strong[static_cast<std::size_t>(instrument)].load();
    }

    Recorder r;
};

TEST_F(TapRecording, ATapGoesToTheNearestStep)
{
    r.startInternal();
    runTo(4 * stepSamples + 2000); // step 5 played 2000 samples ago
    seq().pushTap(SD, false);
    runTo(4 * stepSamples + 4000);
    seq().pushTap(LT, false); // 4000 after: the second half of the interval
    r.block(blockSize);
    EXPECT_EQ(row(SD), 1u << 4);
    EXPECT_EQ(row(LT), 1u << 5);

    // Both sounded at the start of their blocks; the second one sounds again when step 6 plays.
    runTo(6 * stepSamples);
    EXPECT_EQ(r.timesOf(SD), (std::vector<std::int64_t> { 4 * stepSamples + 2000 }));
    EXPECT_EQ(r.timesOf(LT), (std::vector<std::int64_t> { 4 * stepSamples + 4000, 5 * stepSamples }));
}

TEST_F(TapRecording, ATapAfterTheLastStepWrapsToTheFirst)
{
    seq().patterns[0].lastStep.store(12);
    r.startInternal();
    runTo(11 * stepSamples + 5000);
    seq().pushTap(HT, false);
    r.block(blockSize);
    EXPECT_EQ(row(HT), 1u);
}

TEST_F(TapRecording, StrongTapsAreRecordedStrongOnlyWhereTheStepCanBe)
{
    r.startInternal();
    runTo(1000);
    seq().pushTap(RS, true);
    seq().pushTap(BD, true);
    seq().pushTap(CH, false);
    r.block(blockSize);
    ASSERT_EQ(r.hits.size(), 3u);
    EXPECT_FLOAT_EQ(r.hits[0].level, 1.0f);
    EXPECT_FLOAT_EQ(r.hits[1].level, 1.0f);
    EXPECT_FLOAT_EQ(r.hits[2].level, 0.72f);
    for (const auto& h : r.hits)
    {
        EXPECT_EQ(h.time, 1000);
        EXPECT_FALSE(h.accent);
    }
    EXPECT_EQ(row(RS), 1u);
    EXPECT_EQ(strongRow(RS), 0u);
    EXPECT_EQ(row(BD), 1u);
    EXPECT_EQ(strongRow(BD), 1u);
    EXPECT_EQ(strongRow(CH), 0u);

    // A normal tap on a strong step makes it normal.
    seq().pushTap(BD, false);
    r.block(blockSize);
    EXPECT_EQ(strongRow(BD), 0u);
}

TEST_F(TapRecording, UnderDawSyncATapLandsOnTheStepAfterTheOnePlayedLast)
{
    seq().sync.store(Sequencer::syncDaw);
    double ppq = 0.0;
    for (int i = 0; i < 14; ++i) // step 3 played 2000 samples ago, early in its interval
    {
        r.block(blockSize, 120.0, { true, ppq, 120.0 });
        ppq += blockSize * 120.0 / 60.0 / 48000.0;
    }
    seq().pushTap(MT, false);
    r.block(blockSize, 120.0, { true, ppq, 120.0 });
    EXPECT_EQ(row(MT), 1u << 3);
}

TEST_F(TapRecording, TapsAreHeardButNotRecordedWhenStoppedOrOutsideTapWrite)
{
    seq().pushTap(CP, false); // stopped
    r.block(blockSize);
    seq().tapWrite.store(false); // STEP WRITE's preview while playing
    r.startInternal();
    runTo(5000);
    seq().pushTap(CP, true);
    r.block(blockSize);
    EXPECT_EQ(r.timesOf(CP), (std::vector<std::int64_t> { 0, 5000 }));
    EXPECT_EQ(row(CP), 0u);
}

TEST_F(TapRecording, AtMostSixtyThreeTapsWaitBetweenBlocks)
{
    for (int i = 0; i < 70; ++i)
        seq().pushTap(i % numInstruments, false);
    seq().pushTap(numInstruments, false); // not an instrument
    seq().pushTap(-1, false);
    r.block(blockSize);
    ASSERT_EQ(r.hits.size(), 63u);
    for (std::size_t i = 0; i < r.hits.size(); ++i)
    {
        EXPECT_EQ(r.hits[i].instrument, static_cast<int>(i) % numInstruments);
        EXPECT_EQ(r.hits[i].time, 0);
    }
    r.block(blockSize);
    EXPECT_EQ(r.hits.size(), 63u);
}

TEST_F(TapRecording, TapsWaitThroughABlockWithoutSamples)
{
    seq().pushTap(OH, false);
    r.block(0);
    EXPECT_TRUE(r.hits.empty());
    r.block(blockSize);
    EXPECT_EQ(r.timesOf(OH), (std::vector<std::int64_t> { 0 }));
}
} // namespace
} // namespace vx::test
