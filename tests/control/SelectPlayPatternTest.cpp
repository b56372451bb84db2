/*
 * Checks selectPlayPattern, which turns a key into an absolute pattern index and sets the
 * sequencer's chain. As the expected values show, the index is bank × 48 + group × 16 + key; for
 * example, bank 1, group 2, key 9 gives 89. A plain selection makes a chain of one pattern. An
 * extending selection moves only the chain's end, and only to a pattern of the chain's own group
 * at or after its start; any other extension starts a new chain of one.
 */
#include "HardwareControl.h"
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SelectPlayPattern : public testing::Test
{
protected:
    void select(int bank, int group, int key, bool extend)
    {
        // Restores bank and group with pattern 0 first, so each selection starts from a known
        // panel state.
        control.restoreSelection(bank, group, 0);
        control.selectPlayPattern(key, extend);
    }
    void expectChain(int start, int end) const
    {
        EXPECT_EQ(sequencer->chainStart.load(), start);
        EXPECT_EQ(sequencer->chainEnd.load(), end);
    }

    std::unique_ptr<vx::Sequencer> sequencer = std::make_unique<vx::Sequencer>();
    vx::HardwareControl control { *sequencer };
};

TEST_F(SelectPlayPattern, PlainSelectionIsAChainOfOnePattern)
{
    select(1, 2, 9, false);
    EXPECT_EQ(control.ptn(), 9);
    EXPECT_EQ(control.selectedPattern(), 89);
    expectChain(89, 89);
}

TEST_F(SelectPlayPattern, ExtendingReachesOnlyLaterPatternsOfTheChainsGroup)
{
    struct Case
    {
        int bank, group, key;
        int start, end;
    };
    // Each case starts from the chain 1-03 of BANK I.
    const Case cases[] = {
        { 0, 0, 5, 2, 5 },   // 1-06: 1-03 to 1-06
        { 0, 0, 15, 2, 15 }, // 1-16, the group's last pattern
        { 0, 0, 1, 1, 1 },   // 1-02 lies before the start
        { 0, 0, 2, 2, 2 },   // 1-03 itself
        { 0, 1, 5, 21, 21 }, // 2-06: another group
        { 1, 0, 5, 53, 53 }, // 1-06 of BANK II: another bank
    };
    for (const Case& c : cases)
    {
        // Resets to the one-pattern chain 2..2 before each case, so no case builds on the one
        // before.
        select(0, 0, 2, false);
        select(c.bank, c.group, c.key, true);
        SCOPED_TRACE(testing::Message() << c.bank << " " << c.group << " " << c.key);
        expectChain(c.start, c.end);
        EXPECT_EQ(control.ptn(), c.key);
    }
}

TEST_F(SelectPlayPattern, ExtendingAgainMovesTheChainsEndEitherWay)
{
    select(0, 2, 3, false);
    select(0, 2, 10, true);
    expectChain(35, 42);
    // Moving the end back to key 6 shortens the chain to 35..38 while the start stays.
    select(0, 2, 6, true);
    expectChain(35, 38);
    // A plain selection discards the extended chain.
    select(0, 2, 12, false);
    expectChain(44, 44);
}

TEST_F(SelectPlayPattern, OutOfRangeSelectionStaysInsidePatternMemory)
{
    // Key 20 clamps to 15.
    select(0, 0, 20, false);
    EXPECT_EQ(control.ptn(), 15);
    expectChain(15, 15);
    // Bank 3 clamps to 1, group 5 to 2 and key -4 to 0, giving 48 + 32 + 0 = 80.
    select(3, 5, -4, false);
    EXPECT_EQ(control.ptn(), 0);
    expectChain(80, 80);
}
} // namespace
