/*
 * Checks the table that maps MIDI controller numbers to parameter ids: its record order, lookup by
 * controller number, a null result for unmapped numbers, and the clamped scaling of a controller
 * value to the range 0 to 1.
 */
#include "ControllerMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ControllerMap, RecordsInTheirFixedOrder)
{
    // Entry i of this array and of ids describes record i of ccMap, in the map's own order.
    const int controllers[] = { 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 46, 47, 48, 49, 50,
                                51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 76, 77, 71, 7 };
    const char* ids[] = { "bd_tune",   "bd_level", "bd_attack", "bd_decay",     "sd_tune",  "sd_level", "sd_decay",
                          "sd_snappy", "lt_tune",  "lt_level",  "lt_decay",     "mt_tune",  "mt_level", "mt_decay",
                          "ht_tune",   "ht_level", "ht_decay",  "rs_level",     "cp_level", "rs_tune",  "cp_tune",
                          "hh_tune",   "hh_level", "ch_decay",  "oh_decay",     "cc_level", "rc_level", "cc_tune",
                          "rc_tune",   "cc_decay", "rc_decay",  "total_accent", "volume" };
    std::set<std::string> seen;
    for (int i = 0; i < vx::numCcRecords; ++i)
    {
        EXPECT_EQ(vx::ccMap[i].controller, controllers[i]) << i;
        EXPECT_STREQ(vx::ccMap[i].paramId, ids[i]) << i;
        EXPECT_STREQ(vx::ccParameter(controllers[i]), ids[i]);
        seen.insert(ids[i]);
    }
    // seen holds only distinct ids, so 33 means no two records name the same parameter.
    EXPECT_EQ(seen.size(), 33u);
}

TEST(ControllerMap, NumbersOutsideTheMapMoveNothing)
{
    // Numbers just below, between and just above the mapped runs, plus -1 and 128 outside MIDI's
    // range.
    for (int controller : { -1, 0, 1, 19, 32, 45, 63, 64, 70, 72, 75, 78, 120, 123, 127, 128 })
        EXPECT_EQ(vx::ccParameter(controller), nullptr) << controller;
}

TEST(ControllerMap, ValueBecomesNormalisedClamped)
{
    // The value is divided by 127: 64 gives exactly 64/127 as a float. Values beyond the range
    // clamp, so 300 gives 1 and -4 gives 0.
    EXPECT_EQ(vx::ccNormalised(127), 1.0f);
    EXPECT_EQ(vx::ccNormalised(0), 0.0f);
    EXPECT_EQ(vx::ccNormalised(64), 64.0f / 127.0f);
    EXPECT_EQ(vx::ccNormalised(300), 1.0f);
    EXPECT_EQ(vx::ccNormalised(-4), 0.0f);
}
