/*
 * Checks a hand-over of panel fields in which posted parts wait until take collects them, and
 * publish does not change newest while they wait. Each part is one bit, and take and peek return
 * the bits of the waiting parts. Parts that were not posted come from the values published before.
 */
#include "PanelHandOver.h"

#include <gtest/gtest.h>

#include <bit>

using Fields = vx::PanelHandOver::Fields;
using vx::PanelHandOver;

TEST(PanelHandOver, PostedPartsWaitUntilTakenAndPublishingWaitsForThem)
{
    PanelHandOver h;
    Fields f;
    // A fresh hand-over has nothing waiting, so take reports no parts.
    EXPECT_EQ(h.take(f), 0u);

    Fields posted;
    posted.mode = 4;
    posted.track = 3;
    posted.inst = 11;
    posted.tempoDisplay = false;
    posted.bank = 1;
    posted.group = 2;
    posted.ptn = 15;
    posted.intTempo = 288.9f;
    posted.lastSync = 2;
    h.post(posted, PanelHandOver::selection);
    h.post(posted, PanelHandOver::tempo);

    // The message thread's live values do not overwrite what waits.
    Fields live;
    live.bank = 0;
    live.intTempo = 60.0f;
    h.publish(live);
    EXPECT_EQ(h.newest().bank, 1);

    Fields peeked;
    EXPECT_EQ(h.peek(peeked), PanelHandOver::selection | PanelHandOver::tempo);
    ASSERT_EQ(h.take(f), PanelHandOver::selection | PanelHandOver::tempo);
    EXPECT_EQ(f.bank, 1);
    EXPECT_EQ(f.group, 2);
    EXPECT_EQ(f.ptn, 15);
    EXPECT_EQ(f.intTempo, 288.9f);
    // Parts not posted keep the values published before.
    EXPECT_EQ(f.mode, 0);
    EXPECT_TRUE(f.tempoDisplay);
    // Taking clears what waited, so a second take finds no parts.
    EXPECT_EQ(h.take(f), 0u);

    // Nothing waits now, so this publish reaches newest.
    h.publish(live);
    EXPECT_EQ(h.newest().bank, 0);
    EXPECT_EQ(h.newest().intTempo, 60.0f);
}

TEST(PanelHandOver, EveryFieldSurvivesTheWordAtTheEndsOfItsRange)
{
    PanelHandOver h;
    for (const Fields& f :
         { Fields { 4, 3, 11, false, 1, 2, 15, -0.0f, 2 }, Fields { 0, 0, 0, true, 0, 0, 0, 1e30f, 0 } })
    {
        h.post(f, PanelHandOver::allParts);
        Fields got;
        ASSERT_EQ(h.take(got), static_cast<unsigned>(PanelHandOver::allParts));
        EXPECT_EQ(got.mode, f.mode);
        EXPECT_EQ(got.track, f.track);
        EXPECT_EQ(got.inst, f.inst);
        EXPECT_EQ(got.tempoDisplay, f.tempoDisplay);
        EXPECT_EQ(got.bank, f.bank);
        EXPECT_EQ(got.group, f.group);
        EXPECT_EQ(got.ptn, f.ptn);
        // Compared as bits because -0.0f == 0.0f, so a plain comparison would pass even if the
        // sign were lost.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.intTempo), std::bit_cast<std::uint32_t>(f.intTempo));
        EXPECT_EQ(got.lastSync, f.lastSync);
    }
}
