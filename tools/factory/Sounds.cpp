/*
 * Builds and keeps a preset's list of sound settings. soundList draws every setting from the
 * genre's spans in a fixed order and marks which are wanted, by chance and by whether any grid
 * plays the snare, clap or open hat. value and set read and adjust the wanted settings, and text
 * joins them as id=value pairs separated by ';'. A list made by given is fixed: set leaves it
 * alone and text returns it unchanged.
 */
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

// Places 2 turns 0.456 into "0.46", and places 3 turns 0.12 into "0.120".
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

// Places of a setting's value: the levels are finer than the rest.
int placesOf(std::string_view id)
{
    // "sd_level" gets three places and "bd_decay" two.
    return id.ends_with("_level") ? levelPlaces : decayPlaces;
}
} // namespace

SoundList SoundList::given(std::string_view text)
{
    SoundList list;
    list.givenText = text;
    list.fixed = true;
    return list;
}

void SoundList::add(const char* id, std::string value, bool wanted)
{
    settings.push_back({ id, std::move(value), wanted });
}

std::optional<double> SoundList::value(std::string_view id) const
{
    // Unwanted settings read as absent, and the first matching wanted one is parsed.
    for (const auto& s : settings)
        if (s.wanted && s.id == id)
            return std::stod(s.value);
    return std::nullopt;
}

void SoundList::set(std::string_view id, double value)
{
    // The value is rounded to the id's places, so a level of 0.1234 reads back as 0.123.
    for (auto& s : settings)
        if (!fixed && s.wanted && s.id == id)
            s.value = decimal(value, placesOf(id));
}

std::string SoundList::text() const
{
    if (fixed)
        return givenText;
    // Works on a copy, so dropping settings to fit leaves the list itself unchanged.
    auto kept = settings;
    const auto join = [&]
    {
        std::string text;
        for (const auto& s : kept)
            if (s.wanted)
            {
                if (!text.empty())
                    text += ';';
                text.append(s.id).append("=").append(s.value);
            }
        return text;
    };
    // Settings are dropped in this order only until the text fits within maxSoundListLength.
    // bd_decay and ch_decay are never dropped, and if all seven go and the text is still too long,
    // it is returned as it is.
    for (const char* id : { "bd_tune", "sd_tune", "oh_decay", "bd_attack", "sd_snappy", "cp_level", "sd_level" })
    {
        if (join().size() <= maxSoundListLength)
            break;
        for (auto& s : kept)
            if (std::string_view(s.id) == id)
                s.wanted = false;
    }
    return join();
}

SoundList soundList(const SoundStyle& style, const std::array<Grid, 4>& grids, Random& random)
{
    const bool snare = played(grids, SD);
    const bool clap = played(grids, CP);
    const bool openHat = played(grids, OH);
    const auto unit = [&](Span span) { return decimal(random.between(span.low, span.high, decayStep), decayPlaces); };
    const auto level = [&](Span span) { return decimal(random.between(span.low, span.high, levelStep), levelPlaces); };
    const auto tune = [&](TuneSpan span) { return std::to_string(random.between(span.low, span.high)); };

    // In the order the list is written; every value and every chance is drawn whether it is used or not, so that one
    // choice does not shift the ones after it.
    SoundList list;
    list.add("bd_decay", unit(style.bdDecay), true);
    list.add("bd_attack", unit(style.bdAttack), random.chance(often));
    list.add("bd_tune", tune(style.bdTune), random.chance(sometimes));
    // The chance stands left of &&, so it is drawn even when the snare is silent; with the
    // operands swapped, short-circuiting would skip the draw and shift every later one.
    list.add("sd_tune", tune(style.sdTune), random.chance(often) && snare);
    list.add("sd_snappy", unit(style.sdSnappy), random.chance(often) && snare);
    list.add("ch_decay", unit(style.chDecay), true);
    list.add("oh_decay", unit(style.ohDecay), random.chance(usually) && openHat);
    // The levels are wanted exactly when their sound plays, with no chance drawn.
    list.add("sd_level", level(style.sdLevel), snare);
    list.add("cp_level", level(style.cpLevel), clap);
    return list;
}
} // namespace factory
