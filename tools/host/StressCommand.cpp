#include "Commands.h"
#include "PluginLoader.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <memory>
#include <vector>

namespace
{
constexpr double stressRate = 48000.0;
constexpr int stressBlock = 256;
constexpr int programsPerInstance = 3;
constexpr int programStride = 37; // walks the program list in steps that reach every slot over the rounds
constexpr int pumpMilliseconds = 20;

// What a validator does to one instance: programs chosen, its state taken and given back after each, a block played.
void exercise(juce::AudioPluginInstance& plugin, int round)
{
    plugin.enableAllBuses();
    plugin.prepareToPlay(stressRate, stressBlock);
    juce::AudioBuffer<float> block(std::max(plugin.getTotalNumOutputChannels(), 1), stressBlock);
    juce::MidiBuffer midi;
    const int programs = std::max(plugin.getNumPrograms(), 1);
    for (int k = 0; k < programsPerInstance; ++k)
    {
        plugin.setCurrentProgram((round * programsPerInstance + k) * programStride % programs);
        juce::MemoryBlock state;
        plugin.getStateInformation(state);
        plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        block.clear();
        plugin.processBlock(block, midi);
    }
    plugin.releaseResources();
}
} // namespace

juce::Result runStress(const juce::String& bundle, Arguments& args)
{
    if (const auto checked = args.check({ "--rounds", "--instances" }, {}); checked.failed())
        return checked;
    const auto rounds = args.integer("--rounds", 1, 100000, 20);
    const auto instances = args.integer("--instances", 1, 16, 2);
    if (!rounds || !instances)
        return juce::Result::fail(args.error);

    for (int round = 0; round < *rounds; ++round)
    {
        std::vector<std::unique_ptr<juce::AudioPluginInstance>> living;
        for (int i = 0; i < *instances; ++i)
        {
            juce::String error;
            auto plugin = loadPlugin(bundle, stressRate, stressBlock, error);
            if (plugin == nullptr)
                return juce::Result::fail(error);
            exercise(*plugin, round * *instances + i);
            living.push_back(std::move(plugin));
        }
        // Deleted at once, then whatever either side queued meanwhile is delivered, as a host's message loop would.
        living.clear();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(pumpMilliseconds);
    }
    std::cout << "stress: " << *rounds << " rounds of " << *instances
              << " instances created, programs changed, states restored, deleted: clean\n";
    return juce::Result::ok();
}
