/*
 * Checks the timing helpers: steps per quarter and MIDI ticks per step for each scale, seconds per
 * quarter clamped to a tempo range, the shuffle delay of odd steps, and flam spacing, including
 * how each one treats out-of-range arguments.
 */
#include "StepTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::timing
{
namespace
{
TEST(StepTiming, ScalesGiveStepsAndMidiTicks)
{
    struct Case
    {
        int scale;
        double steps;
        int ticks;
    };
    // In every case steps × ticks is 24, the MIDI clocks in a quarter. Scale -2 falls back to
    // scale 0's values, and scale 9 to scale 3's.
    const Case cases[] = { { 0, 4.0, 6 }, { 1, 6.0, 4 }, { 2, 8.0, 3 }, { 3, 3.0, 8 }, { -2, 4.0, 6 }, { 9, 3.0, 8 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(stepsPerQuarter(c.scale), c.steps) << c.scale;
        EXPECT_EQ(ticksPerStep(c.scale), c.ticks) << c.scale;
    }
}

TEST(StepTiming, InternalTempoIsLimitedToTwentyToFourHundred)
{
    // Seconds per quarter is 60 / bpm clamped to 20–400 BPM: 3 s down to 0.15 s. NaN and negative
    // tempos give the slowest value, 3 s.
    const std::pair<double, double> cases[] = {
        { 120.0, 0.5 },  { 20.0, 3.0 },   { 19.9, 3.0 }, { 400.0, 0.15 },
        { 400.1, 0.15 }, { 1.0e9, 0.15 }, { -5.0, 3.0 }, { std::nan(""), 3.0 }
    };
    for (const auto& [bpm, seconds] : cases)
        EXPECT_DOUBLE_EQ(secondsPerQuarter(bpm), seconds) << bpm;
    // 120 BPM at 48 kHz: 6000 samples a sixteenth, 8000 an eighth triplet.
    EXPECT_DOUBLE_EQ(secondsPerQuarter(120.0) / stepsPerQuarter(0) * 48000.0, 6000.0);
    EXPECT_DOUBLE_EQ(secondsPerQuarter(120.0) / stepsPerQuarter(3) * 48000.0, 8000.0);
}

TEST(StepTiming, ShuffleDelaysOddStepsOnly)
{
    // Each shuffle unit adds 5.5% of the step: 330 samples of 6000, so setting 6 gives 1980 and
    // setting 3 gives 990.
    EXPECT_EQ(shuffleDelay(1, 6, 6000.0), 1980); // SHUFFLE 7
    EXPECT_EQ(shuffleDelay(3, 1, 6000.0), 330);  // SHUFFLE 2
    EXPECT_EQ(shuffleDelay(15, 3, 6000.0), 990);
    EXPECT_EQ(shuffleDelay(0, 6, 6000.0), 0);
    EXPECT_EQ(shuffleDelay(2, 6, 6000.0), 0);
    EXPECT_EQ(shuffleDelay(1, 0, 6000.0), 0);
    EXPECT_EQ(shuffleDelay(1, -3, 6000.0), 0);
}

TEST(StepTiming, FlamSpacingIsTwentyToFortyEightMilliseconds)
{
    // Spacing is 20 ms plus 4 ms per setting, clamped to settings 0–7. Setting 7 at 44.1 kHz is 48
    // ms, which truncates 2116.8 samples to 2116.
    EXPECT_EQ(flamSpacing(0, 44100.0), 882);
    EXPECT_EQ(flamSpacing(7, 44100.0), 2116);
    EXPECT_EQ(flamSpacing(3, 48000.0), 1536);
    EXPECT_EQ(flamSpacing(-1, 48000.0), 960);
    EXPECT_EQ(flamSpacing(12, 48000.0), 2304);
}
} // namespace
} // namespace vx::timing
