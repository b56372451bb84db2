#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Command-line words after the command and its bundle: "--name value" pairs and "--flag" switches.
class Arguments
{
public:
    explicit Arguments(juce::StringArray words);

    // Fails on a word that names no known option and on an option without its value.
    juce::Result check(const juce::StringArray& options, const juce::StringArray& flags) const;

    bool has(const juce::String& flag) const;
    std::optional<juce::String> text(const juce::String& option) const;

    // A number that must lie within [min, max]; a wrong value sets the error and gives nothing.
    std::optional<double> number(const juce::String& option, double min, double max, double fallback);
    std::optional<int> integer(const juce::String& option, int min, int max, int fallback);

    juce::String error;

private:
    juce::StringArray words;
};
