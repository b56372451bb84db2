#include "Commands.h"
#include "PluginLoader.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr double stressRate = 48000.0;
constexpr int stressBlock = 256;
constexpr int programsPerInstance = 3;
constexpr int programStride = 37; // walks the program list in steps that reach every slot over the rounds
constexpr int pumpMilliseconds = 20;
constexpr int playedBlocks = 16;
constexpr int playedNote = 36;
constexpr juce::uint8 playedVelocity = 100;
constexpr int midiPrograms = 128;
// How often and how long the host looks for the last MIDI program change, which the plug-in's timer applies.
constexpr int programPollMs = 20;
constexpr int programChangeTimeoutMs = 10000;
// The plug-in snaps a knob to steps the host does not see: a tune knob's semitone is 1/48 of its range.
constexpr float continuousTolerance = 0.025f;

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

// Runs f on the message thread and waits for it, as a validator's test thread does with state calls.
void onMessageThread(const std::function<void()>& f)
{
    juce::WaitableEvent done;
    juce::MessageManager::callAsync(
        [&]
        {
            f();
            done.signal();
        });
    done.wait();
}

// What a validator sets: every parameter the host may automate, the program among them, without the bypass.
std::vector<juce::AudioProcessorParameter*> automatable(juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
        if (p->isAutomatable() && p != plugin.getBypassParameter())
            result.push_back(p);
    return result;
}

// Plays blocks from this thread, each with a note in it. With programChanges each also holds a MIDI program change,
// the last one to another program than lastAvoided; with automation every parameter, the program among them, is set
// to a random value before each block, as a validator's automation test does. The last program change sent, or -1.
int play(juce::AudioPluginInstance& plugin, juce::Random& random, bool automation, bool programChanges,
         int lastAvoided = -1)
{
    juce::AudioBuffer<float> block(std::max(plugin.getTotalNumOutputChannels(), 1), stressBlock);
    juce::MidiBuffer midi;
    int program = -1;
    for (int b = 0; b < playedBlocks; ++b)
    {
        if (automation)
            for (auto* p : automatable(plugin))
                p->setValue(random.nextFloat());
        midi.clear();
        midi.addEvent(juce::MidiMessage::noteOn(1, playedNote, playedVelocity), 0);
        if (programChanges)
        {
            program = random.nextInt(midiPrograms);
            if (b == playedBlocks - 1 && program == lastAvoided)
                program = (program + 1) % midiPrograms;
            midi.addEvent(juce::MidiMessage::programChange(1, program), 1);
        }
        block.clear();
        plugin.processBlock(block, midi);
    }
    return program;
}

// The plug-in applies MIDI program changes on its timer and the host hears of them after that, both on the message
// thread and both late on a loaded machine: whether the host comes to show the program within the time-out.
bool hostComesToShow(juce::AudioPluginInstance& plugin, int program)
{
    for (int waited = 0; waited < programChangeTimeoutMs; waited += programPollMs)
    {
        int shown = -1;
        onMessageThread([&] { shown = plugin.getCurrentProgram(); });
        if (shown == program)
            return true;
        juce::Thread::sleep(programPollMs);
    }
    return false;
}

// A validator's automation and parameter thread-safety tests at once: the automation from this thread while the
// message thread sets every parameter and tells the host, as a plug-in's own panel would. Returns when both are done.
void automate(juce::AudioPluginInstance& plugin, juce::Random& random)
{
    juce::WaitableEvent panelDone;
    juce::MessageManager::callAsync(
        [&plugin, &panelDone, seed = random.nextInt64()]
        {
            juce::Random panelRandom(seed);
            for (int b = 0; b < playedBlocks; ++b)
                for (auto* p : automatable(plugin))
                    p->setValueNotifyingHost(panelRandom.nextFloat());
            panelDone.signal();
        });
    play(plugin, random, true, false);
    panelDone.wait();
}

// Whether a value read back is the one the host read before, once the plug-in has snapped it to its steps: a
// parameter of two steps switches at one half, and a program may round either way.
bool readsAsBefore(const juce::AudioProcessorParameter& p, float before, float after)
{
    if (!p.isDiscrete())
        return std::abs(after - before) <= continuousTolerance;
    const float step = 1.0f / static_cast<float>(std::max(p.getNumSteps() - 1, 1));
    if (p.getNumSteps() == 2)
        return after == (before >= 0.5f ? 1.0f : 0.0f);
    return std::abs(after - before) <= step * 1.001f;
}

// A validator's state restoration test: per parameter, the value the host shows, a random one set, the state saved
// at the start restored on the message thread, the value read again. Empty when every parameter reads as before.
juce::String checkRestore(juce::AudioPluginInstance& plugin, juce::Random& random)
{
    juce::MemoryBlock state;
    onMessageThread([&] { plugin.getStateInformation(state); });
    for (auto* p : automatable(plugin))
    {
        const float before = p->getValue();
        p->setValue(random.nextFloat());
        onMessageThread([&] { plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize())); });
        if (const float after = p->getValue(); !readsAsBefore(*p, before, after))
            return "\"" + p->getName(64) + "\" reads " + juce::String(after) + " after its state was restored, " +
                   juce::String(before) + " before";
    }
    return {};
}

// One instance through a validator's steps: the plug-in's own program changes first, then the host's, so that the
// last of them decides what the host must read; the restore check after each. Empty when every check passed.
juce::String validateOne(juce::AudioPluginInstance& plugin, int seed)
{
    juce::Random random(seed);
    int shown = 0;
    onMessageThread([&] { shown = plugin.getCurrentProgram(); });
    // The last program change differs from the program shown now, so that the host showing it tells that the plug-in
    // has applied them all.
    if (const int last = play(plugin, random, false, true, shown); !hostComesToShow(plugin, last))
        return "after MIDI program changes, the host never shows program " + juce::String(last);
    if (const auto failure = checkRestore(plugin, random); failure.isNotEmpty())
        return "after MIDI program changes, " + failure;
    automate(plugin, random);
    if (const auto failure = checkRestore(plugin, random); failure.isNotEmpty())
        return "after the host's automation, " + failure;
    return {};
}

// Every instance through a validator's steps at once, each from a thread of its own while this, the message thread,
// delivers messages. What failed, per instance.
std::vector<juce::String> validate(const std::vector<std::unique_ptr<juce::AudioPluginInstance>>& living, int firstSeed)
{
    for (auto& plugin : living)
        plugin->prepareToPlay(stressRate, stressBlock);
    std::vector<juce::String> failures(living.size());
    std::atomic<std::size_t> running { living.size() };
    std::vector<std::thread> validators;
    for (std::size_t i = 0; i < living.size(); ++i)
        validators.emplace_back(
            [&, i]
            {
                failures[i] = validateOne(*living[i], firstSeed + static_cast<int>(i));
                running.fetch_sub(1);
            });
    while (running.load() > 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(pumpMilliseconds);
    for (auto& v : validators)
        v.join();
    for (auto& plugin : living)
        plugin->releaseResources();
    return failures;
}
} // namespace

juce::Result runStress(const juce::String& bundle, Arguments& args)
{
    if (const auto checked = args.check({ "--rounds", "--instances", "--seed" }, {}); checked.failed())
        return checked;
    const auto rounds = args.integer("--rounds", 1, 100000, 20);
    const auto instances = args.integer("--instances", 1, 16, 2);
    const auto seed = args.integer("--seed", 0, 1000000, 1);
    if (!rounds || !instances || !seed)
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
        const int firstSeed = *seed + round * *instances;
        const auto failures = validate(living, firstSeed);
        for (std::size_t i = 0; i < failures.size(); ++i)
            if (failures[i].isNotEmpty())
                return juce::Result::fail("seed " + juce::String(firstSeed + static_cast<int>(i)) + ": " + failures[i]);

        // Deleted at once, then whatever either side queued meanwhile is delivered, as a host's message loop would.
        living.clear();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(pumpMilliseconds);
    }
    std::cout << "stress: " << *rounds << " rounds of " << *instances
              << " instances created, programs changed, states restored, parameters set from a second thread while"
                 " playing and checked after restoring states, deleted: clean\n";
    return juce::Result::ok();
}
