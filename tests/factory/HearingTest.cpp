/*
 * Checks factory::sharedHits, which compares two grids by instrument, step and accent in either
 * argument order, and factory::swingHeard, which only hats and the ride make true.
 */
#include "Hearing.h"
#include "Instruments.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// Grids here are sized from this literal rather than from Pattern.
constexpr int steps = 16;

std::string gridWith(std::initializer_list<std::pair<int, const char*>> rows)
{
    std::string grid(vx::numRows * steps, '.');
    for (const auto& [row, text] : rows)
        grid.replace(static_cast<std::size_t>(row * steps), steps, text);
    return grid;
}
} // namespace

TEST(Hearing, SharedHitsTellHitsApartByInstrumentStepAndAccent)
{
    const auto beat = gridWith({ { vx::BD, "x...x...x...x..." }, { vx::CH, "x.x.x.x.x.x.x.x." } }); // 12 hits
    // The beat has 4 kick and 8 hat hits. Adding one kick gives a busier grid of 13 hits, 12 of
    // them shared. Moving the hats to the open hat leaves only the 4 kicks shared, so 4 / 12. An
    // accent on step 1 parts the kick and the hat there, leaving 10 of 12.
    const struct
    {
        std::string other;
        double share;
    } cases[] = {
        { beat, 1.0 },
        // Strong or normal is the same hit.
        { gridWith({ { vx::BD, "X...X...X...X..." }, { vx::CH, "x.x.x.x.x.x.x.x." } }), 1.0 },
        // One more hit: counted against the busier grid.
        { gridWith({ { vx::BD, "x...x...x...x..x" }, { vx::CH, "x.x.x.x.x.x.x.x." } }), 12.0 / 13.0 },
        // The same steps on another instrument share nothing there.
        { gridWith({ { vx::BD, "x...x...x...x..." }, { vx::OH, "x.x.x.x.x.x.x.x." } }), 4.0 / 12.0 },
        // An accent on a step parts everything that plays on it.
        { gridWith({ { vx::BD, "x...x...x...x..." },
                     { vx::CH, "x.x.x.x.x.x.x.x." },
                     { vx::accentRow, "x..............." } }),
          10.0 / 12.0 },
        { gridWith({}), 0.0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(factory::sharedHits(beat, c.other), c.share) << c.other;
        EXPECT_DOUBLE_EQ(factory::sharedHits(c.other, beat), c.share) << "either way round: " << c.other;
    }
}

TEST(Hearing, SwingIsHeardOnHatsOrTheRideOffTheEighths)
{
    // Every hit here falls on an even index, on the eighths. Indices 2, 6, 10 and 14 are eighths
    // too, so neither grid swings.
    EXPECT_FALSE(factory::swingHeard(gridWith({ { vx::CH, "x.x.x.x.x.x.x.x." }, { vx::OH, "..x...x...x...x." } })));
    EXPECT_FALSE(factory::swingHeard(gridWith({ { vx::BD, "xxxxxxxxxxxxxxxx" }, { vx::SD, "xxxxxxxxxxxxxxxx" } })))
        << "only the hats and the ride carry the swing";
    // Index 15 is an off-beat sixteenth, so a single hit there on any of the three rows is enough.
    for (const int row : { vx::CH, vx::OH, vx::RC })
        EXPECT_TRUE(factory::swingHeard(gridWith({ { row, "...............x" } }))) << row;
}
