/*
 * Tests Pattern and Track words and PatternMemory's edits on them. Pattern::set keeps each row as
 * two bitmasks, rows for steps that are on and strong for strong ones, and readers such as length
 * and scaleIndex clamp whatever is stored. A track is a list of pattern numbers that writeMeasure,
 * insertMeasure and deleteMeasure edit. Writes and inserts are refused once the bank passed to
 * them has used its shared budget of 896 measures.
 */
#include "PatternMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vx
{
namespace
{
// Mask of a single step, the form that rows and strong use.
std::uint32_t bit(int step)
{
    return 1u << step;
}

TEST(Pattern, ClearedPatternIsSixteenPlainStepsWithFlamFour)
{
    auto memory = std::make_unique<PatternMemory>();
    Pattern& p = memory->patterns[5];
    p.set(BD, 3, Pattern::stepStrong);
    p.flamSteps.store(0xffff);
    p.lastStep.store(7);
    p.scale.store(2);
    p.shuffle.store(4);
    p.flam.store(0);
    // clearPattern must reset every field changed above, not only the step bits.
    memory->clearPattern(5);
    for (int r = 0; r < numRows; ++r)
    {
        EXPECT_EQ(p.rows[static_cast<std::size_t>(r)].load(), 0u);
        EXPECT_EQ(p.strong[static_cast<std::size_t>(r)].load(), 0u);
    }
    EXPECT_EQ(p.flamSteps.load(), 0u);
    EXPECT_EQ(p.length(), 16);
    EXPECT_EQ(p.scaleIndex(), 0);
    EXPECT_EQ(p.shuffleAmount(), 0);
    // Index 3 is the fourth FLAM setting, the flam four of the test's name.
    EXPECT_EQ(p.flamIndex(), 3);
}

TEST(Pattern, SetMovesAStepBetweenOffNormalAndStrong)
{
    struct Case
    {
        int before; // value set first
        int value;
        bool on;
        bool strong;
    };
    // A value of 2 makes a step strong and 0 or below turns it off. Any other positive value makes
    // it plainly on and clears a strong bit left by an earlier 2.
    const Case cases[] = {
        { 0, 1, true, false },   { 0, 2, true, true },  { 2, 1, true, false }, { 2, 0, false, false },
        { 2, -3, false, false }, { 1, 7, true, false }, { 1, 2, true, true },
    };
    for (const auto& c : cases)
    {
        Pattern p;
        p.set(SD, 9, c.before);
        p.set(SD, 9, c.value);
        EXPECT_EQ(p.rows[SD].load(), c.on ? bit(9) : 0u) << c.before << " then " << c.value;
        EXPECT_EQ(p.strong[SD].load(), c.strong ? bit(9) : 0u) << c.before << " then " << c.value;
    }
}

TEST(Pattern, SetLeavesOtherStepsAndIgnoresPlacesOutsideThePattern)
{
    Pattern p;
    p.set(accentRow, 0, 1);
    p.set(accentRow, 15, 2);
    // Steps 16 and -1 and rows numRows and -1 are outside the pattern and change nothing. Only
    // step 15 remains once step 0 is cleared.
    p.set(accentRow, 16, 1);
    p.set(accentRow, -1, 1);
    p.set(numRows, 2, 1);
    p.set(-1, 2, 1);
    p.set(accentRow, 0, 0);
    EXPECT_EQ(p.rows[accentRow].load(), bit(15));
    EXPECT_EQ(p.strong[accentRow].load(), bit(15));
}

TEST(Pattern, ReadersLimitStoredValues)
{
    struct Case
    {
        int stored;
        int length, scale, shuffle, flam;
    };
    // Each row is the stored value, then the expected length, scale, shuffle and flam. Length is
    // held to 1..16, scale to 0..3, shuffle to 0..6 and flam to 0..7, so a stored 7 reads as scale
    // 3 and shuffle 6.
    const Case cases[] = { { -5, 1, 0, 0, 0 }, { 0, 1, 0, 0, 0 }, { 1, 1, 1, 1, 1 },
                           { 3, 3, 3, 3, 3 },  { 7, 7, 3, 6, 7 }, { 99, 16, 3, 6, 7 } };
    for (const auto& c : cases)
    {
        Pattern p;
        p.lastStep.store(c.stored);
        p.scale.store(c.stored);
        p.shuffle.store(c.stored);
        p.flam.store(c.stored);
        EXPECT_EQ(p.length(), c.length) << c.stored;
        EXPECT_EQ(p.scaleIndex(), c.scale) << c.stored;
        EXPECT_EQ(p.shuffleAmount(), c.shuffle) << c.stored;
        EXPECT_EQ(p.flamIndex(), c.flam) << c.stored;
    }
}

TEST(Pattern, CopyTakesEveryWord)
{
    auto memory = std::make_unique<PatternMemory>();
    Pattern& source = memory->patterns[3];
    for (int r = 0; r < numRows; ++r)
    {
        source.rows[static_cast<std::size_t>(r)].store(0x1000u + static_cast<std::uint32_t>(r));
        source.strong[static_cast<std::size_t>(r)].store(0x20u + static_cast<std::uint32_t>(r));
    }
    source.flamSteps.store(0x8001);
    source.lastStep.store(12);
    source.scale.store(3);
    source.shuffle.store(5);
    source.flam.store(7);
    // Every row word, both masks and all four settings must arrive at the target.
    memory->copyPattern(3, 90);
    memory->copyPattern(3, 96); // outside the memory: ignored
    memory->copyPattern(-1, 90);
    const Pattern& target = memory->patterns[90];
    for (int r = 0; r < numRows; ++r)
    {
        EXPECT_EQ(target.rows[static_cast<std::size_t>(r)].load(), 0x1000u + static_cast<std::uint32_t>(r));
        EXPECT_EQ(target.strong[static_cast<std::size_t>(r)].load(), 0x20u + static_cast<std::uint32_t>(r));
    }
    EXPECT_EQ(target.flamSteps.load(), 0x8001u);
    EXPECT_EQ(target.lastStep.load(), 12);
    EXPECT_EQ(target.scale.load(), 3);
    EXPECT_EQ(target.shuffle.load(), 5);
    EXPECT_EQ(target.flam.load(), 7);
}

TEST(PatternName, GroupAndKeyWithoutBank)
{
    // Names repeat every 48 patterns, in three groups of 16. 22 gives group 22 / 16 + 1 = 2 and
    // key 22 % 16 + 1 = 7, and 57 is 9 past 48, so 1-10. -4 and 300 are held to 1-01 and 3-16.
    const std::pair<int, const char*> cases[] = { { 0, "1-01" },  { 48, "1-01" }, { 95, "3-16" }, { 22, "2-07" },
                                                  { 15, "1-16" }, { 57, "1-10" }, { -4, "1-01" }, { 300, "3-16" } };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(ptnName(index), name) << index;
}

class TrackMemory : public ::testing::Test
{
protected:
    std::vector<int> contents(int slot) const
    {
        const Track& t = memory->tracks[static_cast<std::size_t>(slot)];
        std::vector<int> out;
        for (int m = 0; m < t.size(); ++m)
            out.push_back(t.patternAt(m));
        return out;
    }

    void fill(int slot, std::vector<int> measures)
    {
        for (int p : measures)
            ASSERT_TRUE(memory->writeMeasure(slot, 1000, p, slot / tracksPerBank));
    }

    std::unique_ptr<PatternMemory> memory = std::make_unique<PatternMemory>();
};

TEST_F(TrackMemory, WriteAppendsAtTheEndAndOverwritesInside)
{
    fill(1, { 4, 5, 6 });
    EXPECT_TRUE(memory->writeMeasure(1, 3, 7, 0));  // cursor at the end: append
    EXPECT_TRUE(memory->writeMeasure(1, 1, 9, 0));  // inside: overwrite, length stays
    EXPECT_TRUE(memory->writeMeasure(1, -2, 8, 0)); // limited to the first measure
    EXPECT_EQ(contents(1), (std::vector<int> { 8, 9, 6, 7 }));
    // Slot 8 is refused.
    EXPECT_FALSE(memory->writeMeasure(8, 0, 1, 0));
}

TEST_F(TrackMemory, InsertAndDeleteShiftTheMeasures)
{
    fill(0, { 10, 11, 12 });
    EXPECT_TRUE(memory->insertMeasure(0, 0, 40, 0));
    EXPECT_EQ(contents(0), (std::vector<int> { 40, 10, 11, 12 }));
    EXPECT_TRUE(memory->insertMeasure(0, 4, 41, 0));
    EXPECT_TRUE(memory->insertMeasure(0, 99, 42, 0)); // past the end: limited to an append
    EXPECT_EQ(contents(0), (std::vector<int> { 40, 10, 11, 12, 41, 42 }));

    memory->clearTrack(0);
    fill(0, { 1, 2, 3 });
    memory->deleteMeasure(0, 1);
    EXPECT_EQ(contents(0), (std::vector<int> { 1, 3 }));
    memory->deleteMeasure(0, 2); // not inside the track
    memory->deleteMeasure(0, -1);
    EXPECT_EQ(contents(0), (std::vector<int> { 1, 3 }));
    memory->deleteMeasure(0, 1);
    memory->deleteMeasure(0, 0);
    EXPECT_TRUE(contents(0).empty());
}

TEST_F(TrackMemory, TheFourTracksOfABankShareTheBudget)
{
    memory->tracks[4].length.store(500);
    memory->tracks[6].length.store(395);
    // 500 + 395 = 895 of bank 1's 896 measures leaves one, while bank 0 is untouched.
    EXPECT_EQ(memory->availableMeasures(1), 1);
    EXPECT_EQ(memory->availableMeasures(0), 896);
    EXPECT_TRUE(memory->writeMeasure(5, 0, 3, 1));
    EXPECT_EQ(memory->availableMeasures(1), 0);

    // Full bank: neither an overwrite nor an insert, but a delete still works.
    EXPECT_FALSE(memory->writeMeasure(4, 0, 9, 1));
    EXPECT_FALSE(memory->insertMeasure(4, 0, 9, 1));
    EXPECT_FALSE(memory->writeMeasure(7, 0, 9, 1));
    memory->deleteMeasure(4, 0);
    EXPECT_EQ(memory->availableMeasures(1), 1);
    // Deleting from track 4 frees one measure, which an insert on track 7 of the same bank can
    // then use.
    EXPECT_TRUE(memory->insertMeasure(7, 0, 9, 1));

    // The budget asked about is the bank passed, the panel's bank.
    EXPECT_TRUE(memory->writeMeasure(0, 0, 9, 0));
    // Track 0 is in bank 0, but passing bank 1 checks that full bank, so the write is refused.
    EXPECT_FALSE(memory->writeMeasure(0, 0, 9, 1));
}

TEST_F(TrackMemory, ASingleTrackNeverExceedsItsStorage)
{
    for (int m = 0; m < Track::maxMeasures; ++m)
        ASSERT_TRUE(memory->writeMeasure(2, m, m % 96, 1)) << m; // budget asked of the empty bank II
    // Track::maxMeasures is 896, the same as a bank's budget.
    EXPECT_EQ(memory->tracks[2].size(), 896);
    EXPECT_FALSE(memory->writeMeasure(2, 0, 1, 1));
    EXPECT_FALSE(memory->insertMeasure(2, 0, 1, 1));
    // Track 2 is in bank 0 and has used that bank's whole budget by itself, even though its writes
    // asked bank 1.
    EXPECT_EQ(memory->availableMeasures(0), 0);
}

TEST_F(TrackMemory, LengthZeroEmptiesWithoutClearingAndAnAppendOverwritesByteZero)
{
    fill(3, { 20, 21 });
    memory->tracks[3].length.store(0);
    // Setting length to 0 leaves the measure words in place.
    EXPECT_EQ(memory->tracks[3].measures[1].load(), 21);
    // Cursor 5 is past the empty end, so the write appends at index 0. It overwrites the old 20
    // and leaves 21 behind the new end.
    EXPECT_TRUE(memory->writeMeasure(3, 5, 30, 0));
    EXPECT_EQ(contents(3), (std::vector<int> { 30 }));
    EXPECT_EQ(memory->tracks[3].measures[1].load(), 21);

    // Unlike a length of 0, clearTrack also zeroes the measure words.
    memory->clearTrack(3);
    EXPECT_EQ(memory->tracks[3].measures[0].load(), 0);
    EXPECT_EQ(memory->tracks[3].measures[1].load(), 0);
    EXPECT_EQ(memory->tracks[3].size(), 0);
}

TEST_F(TrackMemory, StoredValuesAreLimitedWhenRead)
{
    Track& t = memory->tracks[0];
    t.measures[0].store(200);
    // Pattern numbers read back capped at 95 and lengths within 0..896. An index past the end
    // reads the same as measure 895.
    EXPECT_EQ(t.patternAt(0), 95);
    t.length.store(-5);
    EXPECT_EQ(t.size(), 0);
    t.length.store(1000);
    EXPECT_EQ(t.size(), 896);
    EXPECT_EQ(t.patternAt(5000), t.patternAt(895));
    EXPECT_TRUE(memory->writeMeasure(1, 0, 300, 1));
    // writeMeasure caps the number before storing it, so 300 is kept as 95.
    EXPECT_EQ(memory->tracks[1].measures[0].load(), 95);
}
} // namespace
} // namespace vx
