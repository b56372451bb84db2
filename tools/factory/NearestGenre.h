#pragma once

#include "Playback.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace factory
{
// What a listener tells a preset's genre by: what plays on the quarters, the off-beat eighths and the sixteenths of
// its main beat, its accents and strong hits, its swing, and the colour of its sound.
std::vector<double> genreFeatures(std::string_view grid, int shuffle, const Timbre& timbre);

// Which genre each preset sounds nearest to, against the genres it was written for.
struct Confusion
{
    std::vector<std::string> genres;     // in the order they first appear
    std::vector<int> written;            // per preset, its genre's index
    std::vector<int> heard;              // per preset, the index of the genre it sounds nearest to
    std::vector<std::vector<int>> table; // [written][heard] counts

    int placed() const; // presets heard in their own genre
    double share() const;
};

// A leave-one-out nearest-centroid test: each preset against the centre of every genre's other presets, each
// feature measured in units of its spread over the whole bank.
Confusion nearestGenres(const std::vector<std::string>& genreOfPreset,
                        const std::vector<std::vector<double>>& features);

// The confusion table, a row per genre as written, a column per genre as heard, and the share placed right.
void print(const Confusion& confusion, std::ostream& out);
} // namespace factory
