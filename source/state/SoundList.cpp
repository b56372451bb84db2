/*
 * Splits a semicolon-separated list of id=value entries into SoundSettings whose ids are views
 * into the caller's text, so that text must outlive the result. decimalValue turns each value into
 * a float, saturating numbers too large for a float and giving 0 for anything it cannot parse.
 */
#include "SoundList.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vx
{
namespace
{
float decimalValue(std::string_view text)
{
    // from_chars does not accept a leading '+', so it is dropped here; "+1.5" then reads as 1.5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for a float still says which end of the parameter's range it means.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
    // Characters after the number are ignored, so "0.5x" reads as 0.5.
    return error == std::errc() && !std::isnan(value) ? value : 0.0f;
}
} // namespace

std::vector<SoundSetting> parseSoundList(std::string_view text)
{
    std::vector<SoundSetting> settings;
    while (true)
    {
        // An empty text, or a trailing ';', yields a final entry with an empty id and a value of
        // 0.
        const auto end = text.find(';');
        const auto piece = text.substr(0, end);
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos)
            settings.push_back({ piece, 0.0f });
        else
            settings.push_back({ piece.substr(0, equals), decimalValue(piece.substr(equals + 1)) });
        if (end == std::string_view::npos)
            return settings;
        text.remove_prefix(end + 1);
    }
}
} // namespace vx
