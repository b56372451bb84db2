#include "FactoryPresets.h"
#include "Hearing.h"
#include "Survey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
constexpr double maxPeakDb = 1.0;
constexpr double maxReductionDb = 1.0;
constexpr double genreSpreadDb = 3.0;
constexpr double silentDb = -40.0;
constexpr double twinShare = 0.9;
constexpr double minGenreShare = 0.9;

// Patterns given as they stand, or (slot 5's main beat) what its given fill grows out of; with their given sound
// lists, what they do at the output is theirs.
bool givenPattern(std::size_t row, int pattern)
{
    return row == 0 || (row == 4 && (pattern == 0 || pattern == 2)) || (row == 180 && pattern == 0);
}

std::string label(std::size_t row)
{
    return "slot " + std::to_string(row + 1) + " " + vx::factoryPresets[row].name;
}
} // namespace

// Every pattern of every preset played over and over through the kit and the output limiter, as the machine plays
// it after loading the preset, and the bank judged as a producer would: nothing pumps, nothing jumps in level within
// a genre, and the genres sound apart.
TEST(FactoryMix, EveryPatternStaysUnderTheLimiterAndEveryPresetNearItsGenresLoudnessAndSound)
{
    const auto& table = vx::factoryPresets;
    const auto survey = factory::survey(table, factory::hearAll(table));
    for (std::size_t row = 0; row < table.size(); ++row)
    {
        SCOPED_TRACE(label(row));
        const auto& p = table[row];
        EXPECT_GT(survey.heard[row][0].rmsDb, silentDb);
        for (int k = 0; k < vx::factoryPatternsPerPreset; ++k)
        {
            const auto& heard = survey.heard[row][static_cast<std::size_t>(k)];
            if (!givenPattern(row, k))
            {
                EXPECT_LE(heard.peakDb, maxPeakDb) << "pattern " << k + 1;
                EXPECT_LE(heard.reductionDb, maxReductionDb) << "pattern " << k + 1;
            }
        }
        EXPECT_NEAR(survey.offMedian(row, p.genre), 0.0, genreSpreadDb) << "against the median of " << p.genre;
    }
    for (const auto& [genre, median] : survey.genreMedians)
        EXPECT_NEAR(median, survey.bankMedian, genreSpreadDb) << genre << " against the bank's median";

    std::ostringstream confusion;
    factory::print(survey.genres, confusion);
    EXPECT_GE(survey.genres.share(), minGenreShare) << confusion.str();
}

TEST(FactoryMix, SwungMainBeatsPlayAHatOrTheRideOnTheOffBeatSixteenths)
{
    for (std::size_t row = 0; row < vx::factoryPresets.size(); ++row)
    {
        if (vx::factoryPresets[row].shuffle > 0 && !givenPattern(row, 0))
        {
            EXPECT_TRUE(factory::swingHeard(vx::factoryPresets[row].grids[0])) << label(row);
        }
    }
}

TEST(FactoryMix, NoTwoMainBeatsShareNineTenthsOfTheirHits)
{
    const auto& table = vx::factoryPresets;
    for (std::size_t a = 0; a < table.size(); ++a)
        for (std::size_t b = a + 1; b < table.size(); ++b)
            EXPECT_LT(factory::sharedHits(table[a].grids[0], table[b].grids[0]), twinShare)
                << label(a) << " and " << label(b);
}
