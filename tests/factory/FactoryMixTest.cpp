#include "FactoryPresets.h"
#include "Hearing.h"
#include "Playback.h"
#include "SideBySide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Two bars of pattern 1 at the preset's tempo: the first from a standstill, the second over the first one's tails.
constexpr int bars = 2;
constexpr double maxPeakDb = 1.0;
constexpr double maxReductionDb = 1.0;
constexpr double genreSpreadDb = 3.0;
constexpr double silentDb = -40.0;
constexpr double twinShare = 0.9;

// Rows whose main beat and sound list are both given: what they do at the output is theirs.
bool givenMainBeatAndSounds(std::size_t row)
{
    return row == 0 || row == 4 || row == 180;
}

std::string label(std::size_t row)
{
    return "slot " + std::to_string(row + 1) + " " + vx::factoryPresets[row].name;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
} // namespace

// Every main beat played through the kit and the output limiter, as the machine plays it after loading the preset.
TEST(FactoryMix, MainBeatsPeakNearFullScaleAndGenresSitNearTheBanksLoudness)
{
    const auto& table = vx::factoryPresets;
    std::vector<factory::Loudness> loudness(table.size());
    factory::sideBySide(table.size(),
                        [&](std::size_t row)
                        {
                            const auto& p = table[row];
                            loudness[row] = factory::listen(p.grids[0], p.shuffle, p.bpm, p.sounds, bars);
                        });
    std::vector<double> bank;
    std::map<std::string, std::vector<double>> genres;
    for (std::size_t row = 0; row < table.size(); ++row)
    {
        SCOPED_TRACE(label(row));
        const auto& p = table[row];
        const auto& heard = loudness[row];
        EXPECT_GT(heard.rmsDb, silentDb);
        if (!givenMainBeatAndSounds(row))
        {
            EXPECT_LE(heard.peakDb, maxPeakDb);
            EXPECT_LE(heard.reductionDb, maxReductionDb);
        }
        bank.push_back(heard.rmsDb);
        genres[p.genre].push_back(heard.rmsDb);
    }
    const double bankMedian = median(bank);
    for (const auto& [genre, rms] : genres)
        EXPECT_NEAR(median(rms), bankMedian, genreSpreadDb) << genre << " against the bank's median";
}

TEST(FactoryMix, SwungMainBeatsPlayAHatOrTheRideOnTheOffBeatSixteenths)
{
    for (std::size_t row = 0; row < vx::factoryPresets.size(); ++row)
    {
        if (vx::factoryPresets[row].shuffle > 0 && !givenMainBeatAndSounds(row))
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
