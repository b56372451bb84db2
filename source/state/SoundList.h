#pragma once

#include <string_view>
#include <vector>

namespace vx
{
// One entry of a sound list: a parameter ID and a value in that parameter's own range (semitones for the tunes).
struct SoundSetting
{
    std::string_view id;
    float value;
};

// Splits a sound list such as "bd_decay=0.44;bd_tune=1" at every ";" into its entries, in order; the IDs point into
// text. The ID is the text before the first "=" and the value the decimal number after it. A bare ID without "="
// and a value that is no number give 0. Whether an ID names a parameter is for the caller to decide, and where
// an ID comes twice the later entry is applied last.
std::vector<SoundSetting> parseSoundList(std::string_view text);
} // namespace vx
