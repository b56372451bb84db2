/*
 * Reads command-line words as "--option value" pairs and bare flags. check validates the whole
 * list against the known names. has, text, number and integer then look words up by name, and
 * number and integer record a failure message in error for the caller to report.
 */
#include "Arguments.h"

#include <cmath>

Arguments::Arguments(juce::StringArray w) : words(std::move(w)) {}

bool Arguments::has(const juce::String& flag) const
{
    return words.contains(flag);
}

std::optional<juce::String> Arguments::text(const juce::String& option) const
{
    // Only the first occurrence counts. An option given as the last word has no value.
    const int i = words.indexOf(option);
    if (i < 0 || i + 1 >= words.size())
        return std::nullopt;
    return words[i + 1];
}

std::optional<double> Arguments::number(const juce::String& option, double min, double max, double fallback)
{
    // An absent option gives the fallback, which is not range-checked.
    if (!words.contains(option))
        return fallback;
    const auto value = text(option);
    const auto trimmed = value ? value->trim() : juce::String();
    // The character check rejects words such as "fast" before getDoubleValue parses anything.
    const bool numeric = trimmed.isNotEmpty() && trimmed.containsOnly("0123456789.-+eE");
    const double v = trimmed.getDoubleValue();
    if (!numeric || !std::isfinite(v) || v < min || v > max)
    {
        error = option + " needs a number from " + juce::String(min) + " to " + juce::String(max) + ", got \"" +
                (value ? *value : juce::String()) + "\"";
        return std::nullopt;
    }
    return v;
}

std::optional<int> Arguments::integer(const juce::String& option, int min, int max, int fallback)
{
    const auto v = number(option, min, max, fallback);
    if (!v)
        return std::nullopt;
    // "2.5" passes number but fails here, while "3e0" passes as 3.
    if (*v != std::floor(*v))
    {
        error = option + " needs a whole number";
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

juce::Result Arguments::check(const juce::StringArray& options, const juce::StringArray& flags) const
{
    for (int i = 0; i < words.size(); ++i)
    {
        if (options.contains(words[i]))
        {
            // An option takes the next word as its value and skips it, so a value like "-1" is
            // never read as an unknown option.
            if (++i == words.size())
                return juce::Result::fail(words[i - 1] + " needs a value");
        }
        else if (!flags.contains(words[i]))
            return juce::Result::fail("unknown option \"" + words[i] + "\"");
    }
    return juce::Result::ok();
}
