/*
 * Plays every pattern of every preset and summarises the main beats: how loud they are across the
 * bank and within each genre, and which genre each preset sounds nearest to. hearAll fills one
 * PresetHeard per preset. survey then takes those results, keeps them, computes the medians of the
 * main beats' RMS, and passes each main beat's features to nearestGenres.
 */
#include "Survey.h"

#include "SideBySide.h"

#include <algorithm>
#include <utility>

namespace factory
{
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An odd count takes the middle value, and an even count averages the two middle ones:
    // {1,3,5,9} gives (3+5)/2 = 4.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Survey::offMedian(std::size_t preset, std::string_view genre) const
{
    // Precondition: genre is one that survey found among the presets, because the entry found is
    // read without a check.
    return heard[preset][0].rmsDb - genreMedians.find(genre)->second;
}

std::vector<PresetHeard> hearAll(std::span<const vx::FactoryPreset> presets)
{
    std::vector<PresetHeard> heard(presets.size());
    constexpr std::size_t patterns = vx::factoryPatternsPerPreset;
    sideBySide(presets.size() * patterns,
               [&](std::size_t i)
               {
                   const auto& p = presets[i / patterns];
                   // The flat index splits into a preset and a pattern; with 4 patterns per
                   // preset, i = 9 is preset 2, pattern 1. Each index writes its own element of
                   // heard. Only pattern 0, the main beat, is heard with timbre detail.
                   const auto k = i % patterns;
                   heard[i / patterns][k] =
                       listen(p.grids[k], p.shuffle, p.bpm, p.sounds, k == 0 ? Detail::timbre : Detail::loudness);
               });
    return heard;
}

Survey survey(std::span<const vx::FactoryPreset> presets, std::vector<PresetHeard> heard)
{
    Survey s;
    s.heard = std::move(heard);

    std::vector<double> bank;
    std::map<std::string, std::vector<double>, std::less<>> genres;
    std::vector<std::string> genreOf;
    std::vector<std::vector<double>> features;
    for (std::size_t i = 0; i < presets.size(); ++i)
    {
        const auto& p = presets[i];
        const auto& main = s.heard[i][0];
        bank.push_back(main.rmsDb);
        // RMS is grouped by the preset's genre string, so each genre gets its own median below.
        genres[p.genre].push_back(main.rmsDb);
        genreOf.emplace_back(p.genre);
        features.push_back(genreFeatures(p.grids[0], p.shuffle, main.timbre));
    }
    s.bankMedian = median(bank);
    for (const auto& [genre, rms] : genres)
        s.genreMedians[genre] = median(rms);
    s.genres = nearestGenres(genreOf, features);
    return s;
}
} // namespace factory
