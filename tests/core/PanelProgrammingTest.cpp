#include "FactoryContent.h"
#include "Keys.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace k = vx::keys;

struct Press
{
    int key;
    bool shift = false;
};

void press(VexmorAudioProcessor& p, std::initializer_list<Press> presses)
{
    for (const auto& pr : presses)
        instanceOf(p).control().press(pr.key, pr.shift, false);
}
} // namespace

// A pattern written with the panel's keys reaches the session state and plays the same in a fresh instance.
TEST(PanelProgramming, AMachineProgrammedByKeysSurvivesTheSession)
{
    ProcessorFixture programmed;
    auto& p = programmed.processor;
    vx::loadFactoryContent(instanceOf(p).parts(), -1);
    press(p, { { k::tempo, true },
               { k::step(5) }, // STEP WRITE, pattern 1-05
               { k::instrumentSelect },
               { k::step(1) }, // bass drum
               { k::step(1) },
               { k::step(1) },
               { k::step(5) },
               { k::step(9) },
               { k::step(13) },
               { k::instrumentSelect },
               { k::step(4) }, // snare drum
               { k::step(5) },
               { k::step(13) },
               { k::instrumentSelect },
               { k::step(15) }, // crash
               { k::step(3) },
               { k::step(11) } });
    EXPECT_TRUE(instanceOf(p).slots().dirty.load());
    EXPECT_EQ(instanceOf(p).sequencer().chainStart.load(), 4);

    juce::MemoryBlock state;
    p.getStateInformation(state);
    ProcessorFixture restored;
    restored.processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    instanceOf(restored.processor).applyControlMessages();
    EXPECT_TRUE(instanceOf(restored.processor).slots().dirty.load());
    EXPECT_EQ(instanceOf(restored.processor).sequencer().patterns[4].rows[vx::BD].load(), 0b1000100010001u);

    programmed.render(512); // the step edits' preview taps sound here
    for (auto* f : { &programmed, &restored })
    {
        instanceOf(f->processor).midiSettings().out = true;
        instanceOf(f->processor).control().press(k::start, false, false);
    }
    const auto a = programmed.render(4 * 48000);
    const auto outA = programmed.output;
    restored.render(4 * 48000);
    EXPECT_GT(peakOf(a[0]), 0.1f);

    std::vector<std::pair<int, int>> hitsA;
    std::vector<std::pair<int, int>> hitsB;
    for (const auto meta : outA)
        if (meta.getMessage().isNoteOn())
            hitsA.emplace_back(meta.samplePosition, meta.getMessage().getNoteNumber());
    for (const auto meta : restored.output)
        if (meta.getMessage().isNoteOn())
            hitsB.emplace_back(meta.samplePosition, meta.getMessage().getNoteNumber());
    EXPECT_EQ(hitsA, hitsB);
    // Eight hits a bar (four bass drums, two snares, two crashes) over four seconds at 138 BPM, 2.3 bars.
    EXPECT_EQ(hitsA.size(), 20u);
}
