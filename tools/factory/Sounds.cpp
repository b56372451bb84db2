#include "Sounds.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace factory
{
namespace
{
constexpr double decayStep = 0.01;
constexpr double levelStep = 0.001;
constexpr int decayPlaces = 2;
constexpr int levelPlaces = 3;
// How often, in percent, a list touches a knob that the grooves give it a reason to.
constexpr int usually = 80;
constexpr int often = 70;
constexpr int sometimes = 60;
constexpr int halfTheTime = 50;

struct Setting
{
    const char* id;
    std::string value;
    bool wanted;
};

std::string decimal(double value, int places)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

bool played(const std::array<Grid, 4>& grids, Row row)
{
    return std::any_of(grids.begin(), grids.end(), [row](const Grid& g) { return g.uses(row); });
}

std::string join(const std::vector<Setting>& settings)
{
    std::string text;
    for (const auto& s : settings)
        if (s.wanted)
        {
            if (!text.empty())
                text += ';';
            text.append(s.id).append("=").append(s.value);
        }
    return text;
}
} // namespace

std::string soundList(const SoundStyle& style, const std::array<Grid, 4>& grids, Random& random)
{
    const bool snare = played(grids, SD);
    const bool clap = played(grids, CP);
    const bool openHat = played(grids, OH);
    const auto unit = [&](Span span) { return decimal(random.between(span.low, span.high, decayStep), decayPlaces); };
    const auto level = [&](Span span) { return decimal(random.between(span.low, span.high, levelStep), levelPlaces); };
    const auto tune = [&](TuneSpan span) { return std::to_string(random.between(span.low, span.high)); };

    // In the order the list is written; every value and every chance is drawn whether it is used or not, so that one
    // choice does not shift the ones after it.
    std::vector<Setting> settings;
    settings.push_back({ "bd_decay", unit(style.bdDecay), true });
    settings.push_back({ "bd_attack", unit(style.bdAttack), random.chance(often) });
    settings.push_back({ "bd_tune", tune(style.bdTune), random.chance(sometimes) });
    settings.push_back({ "sd_tune", tune(style.sdTune), random.chance(often) && snare });
    settings.push_back({ "sd_snappy", unit(style.sdSnappy), random.chance(often) && snare });
    settings.push_back({ "ch_decay", unit(style.chDecay), true });
    settings.push_back({ "oh_decay", unit(style.ohDecay), random.chance(usually) && openHat });
    settings.push_back({ "sd_level", level(style.sdLevel), random.chance(halfTheTime) && snare });
    settings.push_back({ "cp_level", level(style.cpLevel), random.chance(sometimes) && clap });

    // What goes first when the list grows too long: the levels, then the finer touches.
    for (const char* id : { "cp_level", "sd_level", "oh_decay", "bd_tune", "bd_attack", "sd_tune", "sd_snappy" })
    {
        if (join(settings).size() <= maxSoundListLength)
            break;
        for (auto& s : settings)
            if (std::string_view(s.id) == id)
                s.wanted = false;
    }
    return join(settings);
}
} // namespace factory
