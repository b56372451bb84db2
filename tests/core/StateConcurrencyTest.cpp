#include "MachineSnapshot.h"
#include "PresetFolder.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// A host restoring sessions and switching programs from a thread of its own while the audio thread renders (and, in
// the second case, while the message thread runs its timer's work). Built with ThreadSanitizer (the "tsan" preset)
// these show any unguarded sharing; in the normal build they check that nothing breaks.
namespace
{
constexpr int hostRounds = 60;

class StateConcurrency : public testing::Test
{
protected:
    StateConcurrency()
    {
        std::mt19937 random { 99 };
        auto& p = fx.processor;
        fillEveryField(p, random);
        stateA = stateOf(p);
        EXPECT_TRUE(instanceOf(p).slots().saveSlot(20, "user a"));
        fillEveryField(p, random);
        instanceOf(p).sequencer().sync.store(vx::Sequencer::syncInternal);
        stateB = stateOf(p);
        EXPECT_TRUE(instanceOf(p).slots().saveSlot(21, "user b"));
        instanceOf(p).sequencer().startRequest.store(true);
    }

    // Renders until told to stop; every sample stays finite and bounded.
    void renderUntil(const std::atomic<bool>& stop)
    {
        while (!stop.load())
            for (const auto& channel : fx.render(fx.block))
                for (float x : channel)
                    if (!std::isfinite(x) || std::abs(x) > 1.0f)
                        badSamples.fetch_add(1);
    }

    void hostCalls(int round, bool factoryPrograms)
    {
        auto& p = fx.processor;
        restore(p, round % 2 == 0 ? stateA : stateB);
        juce::MemoryBlock saved;
        p.getStateInformation(saved);
        p.setCurrentProgram(20 + round % 2);
        if (factoryPrograms)
            p.setCurrentProgram(round % 7);
        (void)p.getProgramName(round % 400);
        (void)p.getCurrentProgram();
    }

    PresetFolder folder;
    ProcessorFixture fx;
    juce::MemoryBlock stateA;
    juce::MemoryBlock stateB;
    std::atomic<int> badSamples { 0 };
};
} // namespace

TEST_F(StateConcurrency, RestoresAndProgramChangesOnAHostThreadWhileTheAudioThreadRenders)
{
    std::atomic<bool> stop { false };
    std::thread audio([&] { renderUntil(stop); });
    std::thread host(
        [&]
        {
            for (int round = 0; round < hostRounds; ++round)
                hostCalls(round, true);
            stop.store(true);
        });
    host.join();
    audio.join();
    EXPECT_EQ(badSamples.load(), 0);
}

TEST_F(StateConcurrency, AndTheMessageThreadsTimerWorkAlongside)
{
    std::atomic<bool> stop { false };
    std::thread audio([&] { renderUntil(stop); });
    std::thread host(
        [&]
        {
            for (int round = 0; round < hostRounds; ++round)
                hostCalls(round, false);
            stop.store(true);
        });
    // This thread is the message thread: the steps of the processor's timer, as fast as they come.
    auto& p = fx.processor;
    while (!stop.load())
    {
        instanceOf(p).panel().takeHandOver();
        instanceOf(p).applyControlMessages();
        instanceOf(p).tempoKnob().follow();
        instanceOf(p).control().tick();
        instanceOf(p).panel().publish();
    }
    host.join();
    audio.join();
    EXPECT_EQ(badSamples.load(), 0);

    // Once the message thread has taken the last hand-over, the panel shows the last restored or loaded machine.
    instanceOf(p).panel().takeHandOver();
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 21);
    EXPECT_EQ(instanceOf(p).control().bank(), instanceOf(p).sequencer().chainStart.load() / vx::patternsPerBank);
}
