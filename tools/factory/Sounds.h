#pragma once

#include "Grid.h"
#include "Random.h"
#include "Style.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace factory
{
inline constexpr std::size_t maxSoundListLength = 94;

// A sound list in the making: its settings in the order they are written, each one kept or left out.
class SoundList
{
public:
    // A list that sets what the given text sets, none of which may change.
    static SoundList given(std::string_view text);

    void add(const char* id, std::string value, bool wanted);

    // The value the list gives a setting it writes.
    std::optional<double> value(std::string_view id) const;
    // Rewrites a setting the list writes; a given list stays as it is.
    void set(std::string_view id, double value);
    bool adjustable() const { return !fixed; }

    // The list as the table writes it. What goes first when it grows too long: the finer touches, then the levels.
    std::string text() const;

private:
    struct Setting
    {
        const char* id;
        std::string value;
        bool wanted;
    };

    std::vector<Setting> settings;
    std::string givenText;
    bool fixed = false;
};

// A composed preset's sound list: bd_decay and ch_decay always; the levels of the snare and the clap where the
// grooves play them; tunes, attack, snappy and the open hat often, drawn from the genre's ranges.
SoundList soundList(const SoundStyle& style, const std::array<Grid, 4>& grids, Random& random);
} // namespace factory
