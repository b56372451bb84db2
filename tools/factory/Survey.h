#pragma once

#include "FactoryPresets.h"
#include "NearestGenre.h"
#include "Playback.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace factory
{
// Every pattern of a preset heard as it plays over and over, the main beat with its timbre.
using PresetHeard = std::array<Loudness, vx::factoryPatternsPerPreset>;

// Hears the presets side by side.
std::vector<PresetHeard> hearAll(std::span<const vx::FactoryPreset> presets);

// A bank as a producer judges it: how every pattern of every preset sounds, the loudness of each genre's main beats
// and which genre each preset sounds nearest to.
struct Survey
{
    std::vector<PresetHeard> heard;
    std::map<std::string, double, std::less<>> genreMedians; // of the main beats' RMS, in dBFS
    double bankMedian;
    Confusion genres;

    // How far a preset's main beat sits from its genre's median, in dB.
    double offMedian(std::size_t preset, std::string_view genre) const;
};

Survey survey(std::span<const vx::FactoryPreset> presets, std::vector<PresetHeard> heard);

double median(std::vector<double> values);
} // namespace factory
