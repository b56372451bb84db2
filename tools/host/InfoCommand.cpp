/*
 * Runs the info command. It loads the plug-in at a fixed 48 kHz rate and 512-sample block, then
 * prints its description, buses, MIDI abilities, latency, tail, parameters and programs, one fact
 * per line on standard output.
 */
#include "Commands.h"
#include "PluginLoader.h"

#include <iostream>

namespace
{
constexpr double infoRate = 48000.0;
constexpr int infoBlock = 512;

void print(const juce::String& line)
{
    std::cout << line << "\n";
}

void printBuses(juce::AudioProcessor& p, bool isInput)
{
    const int count = p.getBusCount(isInput);
    print(juce::String(isInput ? "inputs" : "outputs") + ": " + juce::String(count) + " buses");
    for (int b = 0; b < count; ++b)
    {
        const auto* bus = p.getBus(isInput, b);
        print("  bus " + juce::String(b) + " \"" + bus->getName() + "\": " + juce::String(bus->getNumberOfChannels()) +
              " channels");
    }
}
} // namespace

juce::Result runInfo(const juce::String& bundle, Arguments& args)
{
    // info accepts no options or flags, so any extra word fails.
    if (const auto checked = args.check({}, {}); checked.failed())
        return checked;
    juce::String error;
    auto plugin = loadPlugin(bundle, infoRate, infoBlock, error);
    if (plugin == nullptr)
        return juce::Result::fail(error);
    // Every bus is enabled first, so the channel counts printed are those of enabled buses.
    plugin->enableAllBuses();

    const auto desc = plugin->getPluginDescription();
    print("name: " + desc.name);
    print("vendor: " + desc.manufacturerName);
    print("category: " + desc.category);
    print("version: " + desc.version);
    printBuses(*plugin, true);
    printBuses(*plugin, false);
    print("midi in: " + juce::String(plugin->acceptsMidi() ? "yes" : "no"));
    print("midi out: " + juce::String(plugin->producesMidi() ? "yes" : "no"));

    // Latency and tail are read only after prepareToPlay, since a plug-in may set them while
    // preparing. releaseResources at the end pairs with this call.
    plugin->prepareToPlay(infoRate, infoBlock);
    print("latency: " + juce::String(plugin->getLatencySamples()) + " samples");
    print("tail: " + juce::String(plugin->getTailLengthSeconds()) + " s");

    // The VST3 wrapper's hidden MIDI-controller parameters are counted, not listed.
    const auto& params = plugin->getParameters();
    // Non-automatable parameters are only tallied. The others are collected first so the count
    // line, with the hidden tally, prints ahead of them.
    int hidden = 0;
    juce::StringArray listed;
    for (auto* param : params)
    {
        if (!param->isAutomatable())
        {
            ++hidden;
            continue;
        }
        // Only hosted parameters carry an ID; any other prints "?".
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(param);
        // Names and values are asked for with at most 100 characters.
        listed.add("  " + juce::String(param->getParameterIndex()) +
                   " id=" + (hosted ? hosted->getParameterID() : "?") + " name=\"" + param->getName(100) +
                   "\" default=\"" + param->getText(param->getDefaultValue(), 100) + "\" value=\"" +
                   param->getCurrentValueAsText() + "\"");
    }
    print("parameters: " + juce::String(listed.size()) + " (" + juce::String(hidden) + " hidden)");
    for (const auto& line : listed)
        print(line);

    // A plug-in without programs prints "programs: 0" and no list.
    print("programs: " + juce::String(plugin->getNumPrograms()));
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        print("  " + juce::String(i) + " \"" + plugin->getProgramName(i) + "\"");

    plugin->releaseResources();
    return juce::Result::ok();
}
