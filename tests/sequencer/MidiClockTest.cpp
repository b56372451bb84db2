#include "Recorder.h"

namespace vx::test
{
namespace
{
constexpr std::uint8_t tick = 0xF8;
constexpr std::uint8_t startByte = 0xFA;
constexpr std::uint8_t continueByte = 0xFB;
constexpr std::uint8_t stopByte = 0xFC;

class MidiClock : public ::testing::Test
{
protected:
    MidiClock()
    {
        r.seq->sync.store(Sequencer::syncMidiClock);
        r.seq->patterns[0].rows[BD].store(0xffff);
    }

    // A block with ticks at the given offsets (their real positions do not place the steps).
    void block(int n, std::vector<int> tickOffsets)
    {
        for (int offset : tickOffsets)
            r.seq->midiRealtime(tick, offset);
        r.block(n);
    }

    std::vector<std::int64_t> offsetsInLastBlock(int n) const
    {
        std::vector<std::int64_t> out;
        for (const auto& h : r.hits)
            if (h.time >= r.clock - n)
                out.push_back(h.time - (r.clock - n));
        return out;
    }

    Recorder r;
};

TEST_F(MidiClock, SixTicksMakeASixteenthSpreadEvenlyOverTheBlock)
{
    r.seq->midiRealtime(startByte, 0);
    std::vector<int> ticks(24);
    for (int i = 0; i < 24; ++i)
        ticks[static_cast<std::size_t>(i)] = 2399 - i; // positions ignored
    block(2400, ticks);
    EXPECT_EQ(offsetsInLastBlock(2400), (std::vector<std::int64_t> { 0, 600, 1200, 1800 }));
    block(1000, { 0, 1, 2, 3, 4, 5, 6 }); // ticks 24..30: steps on 24 and 30
    EXPECT_EQ(offsetsInLastBlock(1000), (std::vector<std::int64_t> { 0, 857 }));
    EXPECT_EQ(r.seq->shownStep.load(), 5);
}

TEST_F(MidiClock, ScaleSetsTicksPerStep)
{
    r.seq->patterns[0].scale.store(2); // 1/32: three ticks
    r.seq->midiRealtime(startByte, 0);
    block(1200, std::vector<int>(12, 0));
    EXPECT_EQ(offsetsInLastBlock(1200), (std::vector<std::int64_t> { 0, 300, 600, 900 }));
}

TEST_F(MidiClock, StopHoldsThePositionAndContinueResumesIt)
{
    r.seq->midiRealtime(startByte, 0);
    block(600, std::vector<int>(9, 0)); // steps on ticks 0 and 6
    r.seq->midiRealtime(stopByte, 0);
    block(600, std::vector<int>(24, 0));
    EXPECT_FALSE(r.seq->playing.load());
    EXPECT_EQ(r.hits.size(), 2u);
    r.seq->midiRealtime(continueByte, 0);
    block(600, std::vector<int>(3, 0)); // ticks 9, 10, 11 of the count: no step
    EXPECT_EQ(r.hits.size(), 2u);
    block(600, { 0 }); // tick 12
    EXPECT_EQ(r.hits.size(), 3u);
    EXPECT_EQ(r.seq->shownStep.load(), 2);

    r.seq->midiRealtime(startByte, 0); // from the top: the first tick plays step 1
    block(600, { 0 });
    EXPECT_EQ(r.seq->shownStep.load(), 0);
}

TEST_F(MidiClock, RealtimeBytesAreIgnoredUnderOtherSources)
{
    for (const int source : { Sequencer::syncInternal, Sequencer::syncDaw })
    {
        Recorder other;
        other.seq->sync.store(source);
        other.seq->midiRealtime(startByte, 0);
        for (int i = 0; i < 48; ++i)
            other.seq->midiRealtime(tick, i);
        other.block(512);
        EXPECT_FALSE(other.seq->playing.load()) << source;
        EXPECT_EQ(other.seq->extTempo.load(), 0.0f) << source;
    }
}

TEST_F(MidiClock, TempoEstimateFollowsTicksAcrossBlocks)
{
    // A tick at an absolute sample time, in the block of 512 that holds it.
    const auto tickAt = [&](std::int64_t time)
    {
        while (r.clock + 512 <= time)
            block(512, {});
        block(512, { static_cast<int>(time - r.clock) });
    };
    std::int64_t t = 0;
    for (; t < 48000; t += 1000)
        tickAt(t);
    EXPECT_FLOAT_EQ(r.seq->extTempo.load(), 120.0f);

    // One tick 2000 samples after the previous: a jump above 50 % replaces the interval.
    t += 1000;
    tickAt(t);
    EXPECT_FLOAT_EQ(r.seq->extTempo.load(), 60.0f);
    // Back to 1000: within half of the stored 2000, so it moves 10 % of the way, to 1900.
    t += 1000;
    tickAt(t);
    EXPECT_FLOAT_EQ(r.seq->extTempo.load(), static_cast<float>(60.0 * 48000.0 / (24.0 * 1900.0)));
}

TEST_F(MidiClock, EstimateFiguresOfSingleIntervals)
{
    struct Case
    {
        std::vector<int> offsets; // ticks inside one block
        float bpm;
    };
    const Case cases[] = {
        { { 0, 1000 }, 120.0f },
        { { 0, 1000, 3000 }, 60.0f },
        { { 0, 1000, 2000, 3200 }, static_cast<float>(60.0 * 48000.0 / (24.0 * 1020.0)) },
        { { 0, 1000, 1000, 1000 }, 120.0f }, // ticks at the same time are left out of the estimate
        { { 0, 100 }, 290.0f },              // limited to the tempo knob's range
        { { 0, 5000 }, 37.0f },
    };
    for (const auto& c : cases)
    {
        Recorder fresh;
        fresh.seq->sync.store(Sequencer::syncMidiClock);
        for (int offset : c.offsets)
            fresh.seq->midiRealtime(tick, offset);
        EXPECT_FLOAT_EQ(fresh.seq->extTempo.load(), c.bpm) << c.offsets.size();
    }
}

TEST_F(MidiClock, InternalSyncForgetsTheEstimate)
{
    block(512, { 0, 1000 % 512 });
    block(512, { 0 });
    EXPECT_GT(r.seq->extTempo.load(), 0.0f);
    r.seq->sync.store(Sequencer::syncInternal);
    r.seq->updateTempoSync(false, 120.0);
    EXPECT_EQ(r.seq->extTempo.load(), 0.0f);
    r.seq->sync.store(Sequencer::syncMidiClock);
    r.seq->midiRealtime(tick, 0); // first tick again: no interval yet
    EXPECT_EQ(r.seq->extTempo.load(), 0.0f);
    r.seq->midiRealtime(tick, 400);
    EXPECT_FLOAT_EQ(r.seq->extTempo.load(), 290.0f);
}
} // namespace
} // namespace vx::test
