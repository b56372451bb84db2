#include "ExportOptions.h"

#include "Arguments.h"
#include "ExportChoice.h"
#include "PresetBank.h"

#include <algorithm>

namespace
{
// Four separate clips plus the four as one: what a musician takes from a preset by default.
const std::vector<int> defaultChoices { vx::exportchoice::pattern1, vx::exportchoice::pattern2,
                                        vx::exportchoice::pattern3, vx::exportchoice::pattern4,
                                        vx::exportchoice::allOneClip };

std::optional<int> choiceNamed(const juce::String& word)
{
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
        if (*choice == vx::exportchoice::allSeparateClips)
            for (int c = vx::exportchoice::pattern1; c <= vx::exportchoice::pattern4; ++c)
                add(c);
        else
            add(*choice);
    }
    return choices;
}
} // namespace

std::optional<ExportOptions> parseExportOptions(const juce::StringArray& words, juce::String& error)
{
    Arguments args(words);
    if (const auto checked = args.check({ "--slot", "--midi", "--choice" }, { "--all" }); checked.failed())
    {
        error = checked.getErrorMessage();
        return std::nullopt;
    }

    ExportOptions options;
    const bool all = args.has("--all");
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
        options.slots.push_back(*slot - 1);
    }
    else
    {
        error = args.error;
        return std::nullopt;
    }

    const auto midi = args.text("--midi");
    if (!midi || midi->trim().isEmpty())
    {
        error = "nothing to write: give --midi DIR";
        return std::nullopt;
    }
    options.midiFolder = juce::File::getCurrentWorkingDirectory().getChildFile(*midi);

    options.choices = defaultChoices;
    if (const auto list = args.text("--choice"))
    {
        auto choices = parseChoices(*list, error);
        if (!choices)
            return std::nullopt;
        if (choices->empty())
        {
            error = "--choice names no choice";
            return std::nullopt;
        }
        options.choices = std::move(*choices);
    }
    return options;
}
