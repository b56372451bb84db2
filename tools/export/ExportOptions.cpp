/*
 * Turns the export command's words into ExportOptions, checking them in order: the slot or all
 * slots, the MIDI and WAV folders, the audio settings that only go with a WAV folder, and the
 * export choices. Each failure returns nothing and leaves its message in error, so only the first
 * problem found is reported. Choices are read by their labels, and the one for all separate clips
 * is widened into the four patterns.
 */
#include "ExportOptions.h"

#include "Arguments.h"
#include "ExportChoice.h"
#include "PresetBank.h"

#include <algorithm>
#include <array>

namespace
{
// Four separate clips plus the four as one: what a musician takes from a preset by default.
const std::vector<int> defaultChoices { vx::exportchoice::pattern1, vx::exportchoice::pattern2,
                                        vx::exportchoice::pattern3, vx::exportchoice::pattern4,
                                        vx::exportchoice::allOneClip };

// These lists are sorted, so front and back give the range the integer reader checks before the
// exact values are checked.
constexpr std::array<int, 3> sampleRates { 44100, 48000, 96000 };
constexpr std::array<int, 3> bitDepths { 16, 24, 32 };
constexpr int defaultRate = 48000;
constexpr int defaultBits = 24;
constexpr int maxBars = 999;

std::optional<int> choiceNamed(const juce::String& word)
{
    // A word matches a label whatever its case and the spaces around it.
    for (int c = 0; c < vx::MidiSettings::numExportChoices; ++c)
        if (word.trim().equalsIgnoreCase(vx::exportChoiceLabels[c]))
            return c;
    return std::nullopt;
}

std::optional<std::vector<int>> parseChoices(const juce::String& list, juce::String& error)
{
    std::vector<int> choices;
    const auto add = [&choices](int c)
    {
        // A choice named twice, or reached both on its own and through all separate clips, is kept
        // once, at its first place.
        if (std::find(choices.begin(), choices.end(), c) == choices.end())
            choices.push_back(c);
    };
    for (const auto& word : juce::StringArray::fromTokens(list, ",", ""))
    {
        const auto choice = choiceNamed(word);
        if (!choice)
        {
            juce::StringArray known;
            for (const char* label : vx::exportChoiceLabels)
                known.add(juce::String("\"") + label + "\"");
            error = "unknown choice \"" + word.trim() + "\"; choices are " + known.joinIntoString(", ");
            return std::nullopt;
        }
        // A list naming pattern 2 and then all separate clips gives pattern2, pattern1, pattern3,
        // pattern4, in that order.
        if (*choice == vx::exportchoice::allSeparateClips)
            for (int c = vx::exportchoice::pattern1; c <= vx::exportchoice::pattern4; ++c)
                add(c);
        else
            add(*choice);
    }
    return choices;
}
bool parseAudio(Arguments& args, AudioOptions& audio, juce::String& error)
{
    if (!args.has("--bars"))
    {
        error = "--wav needs --bars N";
        return false;
    }
    const auto bars = args.integer("--bars", 1, maxBars, 0);
    const auto rate = args.integer("--rate", sampleRates.front(), sampleRates.back(), defaultRate);
    const auto bits = args.integer("--bits", bitDepths.front(), bitDepths.back(), defaultBits);
    if (!bars || !rate || !bits)
    {
        error = args.error;
        return false;
    }
    // The range check lets through values between the allowed ones, such as 45000 for the rate, so
    // the exact set is checked here.
    if (std::find(sampleRates.begin(), sampleRates.end(), *rate) == sampleRates.end())
    {
        error = "--rate takes 44100, 48000 or 96000";
        return false;
    }
    if (std::find(bitDepths.begin(), bitDepths.end(), *bits) == bitDepths.end())
    {
        error = "--bits takes 16, 24 or 32 (floating point)";
        return false;
    }
    audio = { *bars, args.has("--stems"), static_cast<double>(*rate), *bits };
    return true;
}
} // namespace

std::optional<ExportOptions> parseExportOptions(const juce::StringArray& words, juce::String& error)
{
    Arguments args(words);
    if (const auto checked = args.check({ "--slot", "--midi", "--choice", "--wav", "--bars", "--rate", "--bits" },
                                        { "--all", "--stems" });
        checked.failed())
    {
        error = checked.getErrorMessage();
        return std::nullopt;
    }

    ExportOptions options;
    const bool all = args.has("--all");
    // Exactly one of --all and --slot must be given; giving both, or neither, makes the two sides
    // equal.
    if (all == args.text("--slot").has_value())
    {
        error = "give either --slot N or --all";
        return std::nullopt;
    }
    if (all)
    {
        for (int i = 0; i < vx::PresetBank::numSlots; ++i)
            options.slots.push_back(i);
    }
    else if (const auto slot = args.integer("--slot", 1, vx::PresetBank::numSlots, 1))
    {
        // Slots are counted from 1 on the command line and kept from 0, so --slot 3 becomes 2.
        options.slots.push_back(*slot - 1);
    }
    else
    {
        error = args.error;
        return std::nullopt;
    }

    const auto folder = [&args](const char* option) -> juce::File
    {
        const auto path = args.text(option);
        // Relative paths are taken from the working directory. A missing or blank option gives the
        // default File, which later stands for no folder.
        return path && path->trim().isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile(*path)
                                                 : juce::File();
    };
    options.midiFolder = folder("--midi");
    options.wavFolder = folder("--wav");
    if (options.midiFolder == juce::File() && options.wavFolder == juce::File())
    {
        error = "nothing to write: give --midi DIR or --wav DIR";
        return std::nullopt;
    }
    if (options.wavFolder != juce::File())
    {
        if (!parseAudio(args, options.audio, error))
            return std::nullopt;
    }
    else if (args.has("--bars") || args.has("--stems") || args.has("--rate") || args.has("--bits"))
    {
        // Audio options without a WAV folder are refused rather than ignored.
        error = "--bars, --stems, --rate and --bits go with --wav DIR";
        return std::nullopt;
    }

    options.choices = defaultChoices;
    if (const auto list = args.text("--choice"))
    {
        auto choices = parseChoices(*list, error);
        if (!choices)
            return std::nullopt;
        // An empty --choice value gives no words to read and so no choices.
        if (choices->empty())
        {
            error = "--choice names no choice";
            return std::nullopt;
        }
        options.choices = std::move(*choices);
    }
    return options;
}
