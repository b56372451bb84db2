#include "Compose.h"

#include "Given.h"
#include "Hearing.h"
#include "Mix.h"
#include "Playback.h"
#include "Random.h"
#include "SideBySide.h"
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace factory
{
namespace
{
// Any two main beats differ in at least this many cells and share less than this part of their hits, so no two slots
// open with nearly the same groove.
constexpr int minDistance = 4;
constexpr double twinShare = 0.9;
constexpr int maxAttempts = 2000;
// After this many rejected attempts the least-used rule gives way to plain chance.
constexpr int balancedAttempts = 100;
constexpr int variationOverlays = 2;

// Closed hats on off-beat sixteenths, laid over a swung main beat that has none: the shuffle is heard on them.
const Choices swingHats { "CH:---x---x---x---x", "CH:-x-x-x-x-x-x-x-x", "CH:-x-----x-x-----x", "CH:---x--x----x--x-" };

// Chooses among the figures used least so far, so that every figure of a list has its turn before any comes back
// and a genre's slots spread over all of its figures.
class Picker
{
public:
    int pick(const Choices& choices, Random& random, bool balanced, const std::vector<int>& taken = {}) const
    {
        std::vector<int> candidates;
        int least = 0;
        for (int i = 0; i < static_cast<int>(choices.size()); ++i)
        {
            if (std::find(taken.begin(), taken.end(), i) != taken.end())
                continue;
            const int n = balanced ? usesOf(choices, i) : 0;
            if (candidates.empty() || n < least)
            {
                candidates.clear();
                least = n;
            }
            if (n == least)
                candidates.push_back(i);
        }
        return random.pick(candidates);
    }

    void use(const Choices& choices, const std::vector<int>& picked)
    {
        for (const int i : picked)
            ++uses[&choices[static_cast<std::size_t>(i)]];
    }

private:
    int usesOf(const Choices& choices, int i) const
    {
        const auto found = uses.find(&choices[static_cast<std::size_t>(i)]);
        return found == uses.end() ? 0 : found->second;
    }

    std::map<const std::string_view*, int> uses;
};

const Palette& paletteFor(const Style& style, std::string_view name, Random& random)
{
    while (!name.empty())
    {
        const auto blank = name.find(' ');
        const auto word = name.substr(0, blank);
        for (const auto& palette : style.palettes)
            if (std::find(palette.words.begin(), palette.words.end(), word) != palette.words.end())
                return palette;
        name = blank == std::string_view::npos ? std::string_view {} : name.substr(blank + 1);
    }
    return random.pick(style.palettes);
}

// The grid's hits without its accents. The mix may take accents away, so main beats are kept apart by their hits
// alone: what they share with their accents can only be less.
std::string hitsOf(Grid g)
{
    g.overlay("AC:................");
    return g.text();
}

bool fresh(const Grid& g, const std::vector<Grid>& earlier)
{
    const auto hits = hitsOf(g);
    return std::all_of(earlier.begin(), earlier.end(),
                       [&](const Grid& e)
                       { return g.distance(e) >= minDistance && sharedHits(hits, hitsOf(e)) < twinShare; });
}

Grid composeMain(const Palette& palette, int shuffle, Random& random, Picker& picker, const std::vector<Grid>& earlier)
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        Grid g;
        std::vector<int> picked;
        for (const auto& part : palette.parts)
        {
            picked.push_back(picker.pick(part, random, attempt < balancedAttempts));
            g.overlay(part[static_cast<std::size_t>(picked.back())]);
        }
        g.letOpenHatRing();
        if (shuffle > 0 && !swingHeard(g.text()))
        {
            g.overlay(random.pick(swingHats));
            g.letOpenHatRing();
        }
        if (fresh(g, earlier))
        {
            for (std::size_t k = 0; k < palette.parts.size(); ++k)
                picker.use(palette.parts[k], { picked[k] });
            return g;
        }
    }
    throw std::runtime_error("a palette ran out of fresh main beats");
}

// Lays count different overlays over the main beat, then the pattern's own finishing touch; a result that equals
// the main beat is thrown away.
template <typename Finish>
Grid derive(const Grid& main, const Choices& overlays, int count, Random& random, Picker& picker, Finish finish)
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        Grid g = main;
        std::vector<int> picked;
        while (static_cast<int>(picked.size()) < count)
            picked.push_back(picker.pick(overlays, random, attempt < balancedAttempts, picked));
        for (const int k : picked)
            g.overlay(overlays[static_cast<std::size_t>(k)]);
        finish(g);
        g.letOpenHatRing(main);
        if (g != main)
        {
            picker.use(overlays, picked);
            return g;
        }
    }
    throw std::runtime_error("no overlay changes the main beat");
}

Grid variationOf(const Grid& main, const Style& style, Random& random, Picker& picker)
{
    return derive(main, style.variations, variationOverlays, random, picker, [](Grid&) {});
}

Grid fillOf(const Grid& main, const Style& style, Random& random, Picker& picker)
{
    return derive(main, style.fills, 1, random, picker,
                  [&](Grid& g)
                  {
                      for (int r = 0; r < numRows; ++r)
                          for (int s = 0; s < fillStart; ++s)
                              if (g.at(r, s) != main.at(r, s))
                                  throw std::logic_error("a fill changes the first half bar of " + main.text());
                      g.set(AC, lastStep, 'x');
                  });
}

Grid introOf(const Grid& main, const Style& style, Random& random, Picker& picker)
{
    return derive(main, style.intros, 1, random, picker, [](Grid& g) { g.set(CC, 0, 'x'); });
}

Grid mainOf(const Given* given, const Style& style, const Entry& entry, Random& random, Picker& picker,
            const std::vector<Grid>& earlier)
{
    if (given && !given->grids[0].empty())
        return Grid::fromText(given->grids[0]);
    if (given && !given->mainFigure.empty())
    {
        Grid g;
        g.overlay(given->mainFigure);
        return g;
    }
    return composeMain(paletteFor(style, entry.name, random), entry.shuffle, random, picker, earlier);
}

// Where each genre's main beats are mixed to: the bank's loudness, moved toward the rows whose main beat and sound
// list are both given, as far as it takes to keep each of them within the tolerance of it.
std::map<std::string_view, double> loudnessTargets(const std::vector<Preset>& table,
                                                   const std::vector<SoundList>& sounds,
                                                   const std::vector<std::array<bool, patternsPerPreset>>& composed)
{
    std::map<std::string_view, double> targets;
    for (std::size_t i = 0; i < table.size(); ++i)
        targets.emplace(table[i].entry.genre, bankLoudnessDb);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!composed[i][0] && !sounds[i].adjustable())
        {
            const auto& p = table[i];
            const double given = listen(p.grids[0].text(), p.entry.shuffle, p.entry.bpm, sounds[i].text()).rmsDb;
            auto& target = targets[p.entry.genre];
            target = std::clamp(target, given - loudnessToleranceDb, given + loudnessToleranceDb);
        }
    return targets;
}

// Mixes every preset side by side: each mix depends on its own preset alone.
std::vector<PresetHeard> mixAll(std::vector<Preset>& table, std::vector<SoundList>& sounds,
                                const std::vector<std::array<bool, patternsPerPreset>>& composed)
{
    const auto targets = loudnessTargets(table, sounds, composed);
    std::vector<PresetHeard> heard(table.size());
    sideBySide(table.size(),
               [&](std::size_t i)
               {
                   const char* genre = table[i].entry.genre;
                   heard[i] = mix({ table[i], composed[i], sounds[i], styleOf(genre).sounds, targets.at(genre) });
               });
    return heard;
}
} // namespace

Table composeTable()
{
    std::vector<Preset> table;
    std::vector<SoundList> sounds;
    std::vector<std::array<bool, patternsPerPreset>> composed;
    std::vector<Grid> mains;
    Picker picker;
    for (const auto& entry : catalogue())
    {
        const int row = static_cast<int>(table.size());
        const Style& style = styleOf(entry.genre);
        const Given* given = givenFor(row);
        auto random = Random::of(entry.name);
        const auto givenGrid = [&](int k) { return given && !given->grids[static_cast<std::size_t>(k)].empty(); };

        Preset preset { entry, {}, {} };
        auto& grids = preset.grids;
        grids[0] = mainOf(given, style, entry, random, picker, mains);
        grids[1] = givenGrid(1) ? Grid::fromText(given->grids[1]) : variationOf(grids[0], style, random, picker);
        grids[2] = givenGrid(2) ? Grid::fromText(given->grids[2]) : fillOf(grids[0], style, random, picker);
        grids[3] = givenGrid(3) ? Grid::fromText(given->grids[3]) : introOf(grids[0], style, random, picker);
        sounds.push_back(given && !given->sounds.empty() ? SoundList::given(given->sounds)
                                                         : soundList(style.sounds, grids, random));
        composed.push_back(
            { !givenGrid(0) && !(given && !given->mainFigure.empty()), !givenGrid(1), !givenGrid(2), !givenGrid(3) });
        mains.push_back(grids[0]);
        table.push_back(preset);
    }
    auto heard = mixAll(table, sounds, composed);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].sounds = sounds[i].text();
    return { std::move(table), std::move(heard) };
}
} // namespace factory
