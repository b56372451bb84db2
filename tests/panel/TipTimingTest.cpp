#include "TipTiming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace
{
using vxgeo::TipTiming;

constexpr std::uint32_t delayMs = 700;

// The tip under the mouse, and how often it was asked for (asking may cost a round trip to the display server).
struct Under
{
    std::string tip;
    int asked = 0;
    std::string operator()()
    {
        ++asked;
        return tip;
    }
};

// A tip shown after the mouse rested at 0: the state most cases start from.
struct ShownTip : testing::Test
{
    TipTiming timing { delayMs };
    Under under { "TEMPO" };
    void SetUp() override
    {
        timing.moved(0);
        const auto shown = timing.check(delayMs, std::ref(under));
        ASSERT_EQ(shown.show, "TEMPO");
        ASSERT_EQ(shown.againMs, 0u);
    }
};

TEST(TipTiming, AppearsOnceTheMouseHasRestedAndThenNothingRuns)
{
    TipTiming timing(delayMs);
    Under under { "TEMPO" };
    EXPECT_EQ(timing.moved(1000), delayMs);
    timing.moved(1300); // still moving when the first check comes
    const auto early = timing.check(1700, std::ref(under));
    EXPECT_FALSE(early.show);
    EXPECT_EQ(early.againMs, 300u);
    EXPECT_EQ(under.asked, 0); // not asked before it matters

    const auto rested = timing.check(2000, std::ref(under));
    EXPECT_EQ(rested.show, "TEMPO");
    EXPECT_EQ(rested.againMs, 0u);
    EXPECT_TRUE(timing.showing());
}

TEST(TipTiming, RestingOverNothingAsksOnceAndStops)
{
    TipTiming timing(delayMs);
    Under under { "" };
    timing.moved(0);
    const auto rested = timing.check(delayMs, std::ref(under));
    EXPECT_FALSE(rested.show);
    EXPECT_FALSE(rested.hide);
    EXPECT_EQ(rested.againMs, 0u);
    EXPECT_EQ(under.asked, 1);
}

TEST_F(ShownTip, FollowsTheMouseOntoAnotherTipAtOnce)
{
    EXPECT_EQ(timing.moved(800), TipTiming::followMs);
    under.tip = "SHUFFLE";
    const auto moving = timing.check(900, std::ref(under));
    EXPECT_EQ(moving.show, "SHUFFLE");
    EXPECT_EQ(moving.againMs, TipTiming::followMs); // it moved since the last check: look once more
    const auto settled = timing.check(1000, std::ref(under));
    EXPECT_FALSE(settled.show);
    EXPECT_EQ(settled.againMs, 0u);
}

TEST_F(ShownTip, OffEveryTipItGoesAndTheNextComesAtOnceForAMoment)
{
    timing.moved(800);
    under.tip = "";
    const auto off = timing.check(900, std::ref(under));
    EXPECT_TRUE(off.hide);
    EXPECT_FALSE(timing.showing());

    EXPECT_EQ(timing.moved(900 + TipTiming::recentMs - 1), TipTiming::followMs);
    under.tip = "ACCENT";
    EXPECT_EQ(timing.check(900 + TipTiming::recentMs + 50, std::ref(under)).show, "ACCENT");
}

TEST_F(ShownTip, AfterAMomentWithoutATipTheNextWaitsForTheDelay)
{
    timing.moved(800);
    under.tip = "";
    timing.check(900, std::ref(under));
    EXPECT_EQ(timing.moved(900 + TipTiming::recentMs), delayMs);
}

// A click or the wheel, or leaving the window: the tip goes and nothing shows until the mouse moves again, then
// only after the whole delay.
TEST_F(ShownTip, AClickPutsItAwayUntilTheMouseMovesAndRestsAgain)
{
    EXPECT_TRUE(timing.dismiss());
    EXPECT_FALSE(timing.showing());
    const auto afterClick = timing.check(1000, std::ref(under));
    EXPECT_FALSE(afterClick.show);
    EXPECT_EQ(afterClick.againMs, 0u);
    EXPECT_FALSE(timing.dismiss());

    EXPECT_EQ(timing.moved(1100), delayMs);
    EXPECT_FALSE(timing.check(1100 + delayMs - 1, std::ref(under)).show);
    EXPECT_EQ(timing.check(1100 + delayMs, std::ref(under)).show, "TEMPO");
}

TEST(TipTiming, KeepsTimeAcrossTheCounterWrapping)
{
    TipTiming timing(delayMs);
    Under under { "TEMPO" };
    const std::uint32_t nearTheEnd = 0xFFFFFF00u;
    timing.moved(nearTheEnd);
    EXPECT_EQ(timing.check(nearTheEnd + 400, std::ref(under)).againMs, 300u); // 400 ms later, past the wrap
    EXPECT_EQ(timing.check(nearTheEnd + delayMs, std::ref(under)).show, "TEMPO");
}
} // namespace
