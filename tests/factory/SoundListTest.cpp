/*
 * Checks vx::parseSoundList on well-formed and malformed text, comparing each parsed ID and value
 * with what each case expects.
 */
#include "SoundList.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Settings = std::vector<std::pair<std::string, float>>;

// Copies each ID into a std::string so the result compares with Settings by value.
Settings parse(std::string_view text)
{
    Settings settings;
    for (const auto& s : vx::parseSoundList(text))
        settings.emplace_back(std::string(s.id), s.value);
    return settings;
}
} // namespace

TEST(SoundList, SplitsIntoIdsAndValues)
{
    const float huge = std::numeric_limits<float>::max();
    // A missing or unreadable value gives 0, while a leading '+' is accepted. Values beyond the
    // float range become ±float max, and nan becomes 0. Anything after a second '=' is dropped,
    // and empty text or a trailing ';' yields a setting with an empty ID.
    const struct
    {
        const char* text;
        Settings expected;
    } cases[] = {
        { "bd_decay=0.44;bd_tune=-2;sd_level=0.737",
          { { "bd_decay", 0.44f }, { "bd_tune", -2.0f }, { "sd_level", 0.737f } } },
        { "bd_tune", { { "bd_tune", 0.0f } } },                                    // a bare ID sets 0
        { "bd_tune=3;bd_tune=-1", { { "bd_tune", 3.0f }, { "bd_tune", -1.0f } } }, // applied in order: the last wins
        { "no_such_id=0.5", { { "no_such_id", 0.5f } } },                          // skipped by whoever applies it
        { "bd_decay=;sd_tune=+4;ch_decay=abc", { { "bd_decay", 0.0f }, { "sd_tune", 4.0f }, { "ch_decay", 0.0f } } },
        { "bd_decay=1e99;bd_tune=-1e99;oh_decay=nan",
          { { "bd_decay", huge }, { "bd_tune", -huge }, { "oh_decay", 0.0f } } },
        { "bd_decay=0.5=1", { { "bd_decay", 0.5f } } },
        { "", { { "", 0.0f } } },
        { "bd_decay=0.3;", { { "bd_decay", 0.3f }, { "", 0.0f } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.text), c.expected) << c.text;
}
