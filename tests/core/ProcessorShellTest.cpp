/*
 * Checks the processor's fixed shape as a host sees it: which output bus layouts it accepts, what
 * it reports about MIDI, tail and editor, and how its programs map onto the 400 slots. Each test
 * builds a fresh processor and reads it only through framework calls. Layout and program cases sit
 * in tables, so a failing row names itself.
 */
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// ownCount -1 gives a layout without any output bus.
juce::AudioProcessor::BusesLayout layout(Set main, Set own, int ownCount = 10)
{
    // An empty layout is a processor offered no bus at all. The default of 10 own buses plus the
    // main one matches the 11 output buses the processor declares.
    juce::AudioProcessor::BusesLayout l;
    if (ownCount < 0)
        return l;
    l.outputBuses.add(main);
    for (int i = 0; i < ownCount; ++i)
        l.outputBuses.add(own);
    return l;
}
} // namespace

TEST(ProcessorShell, BusLayouts)
{
    VexmorAudioProcessor p;
    // Eleven output buses and no input: the main bus at index 0 and ten more, of which index 9 is
    // checked by name.
    ASSERT_EQ(p.getBusCount(false), 11);
    EXPECT_EQ(p.getBusCount(true), 0);
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Main");
    EXPECT_EQ(p.getBus(false, 9)->getName(), "Crash");

    auto withInput = layout(Set::stereo(), Set::stereo());
    withInput.inputBuses.add(Set::stereo());
    auto crashSurround = layout(Set::stereo(), Set::stereo());
    // Only bus 9 changes, so this case differs from "all stereo" by that one surround bus alone.
    crashSurround.outputBuses.getReference(9) = Set::create5point1();

    const struct
    {
        const char* what;
        juce::AudioProcessor::BusesLayout l;
        bool ok;
    } cases[] = {
        { "all stereo", layout(Set::stereo(), Set::stereo()), true },
        { "mono main, own outputs disabled", layout(Set::mono(), Set::disabled()), true },
        { "mono own outputs", layout(Set::stereo(), Set::mono()), true },
        { "main only", layout(Set::stereo(), Set::stereo(), 0), true },
        { "an input bus", withInput, false },
        { "quadraphonic main", layout(Set::quadraphonic(), Set::stereo()), false },
        { "disabled main", layout(Set::disabled(), Set::stereo()), false },
        { "no buses", layout(Set::stereo(), Set::stereo(), -1), false },
        { "5.1 crash output", crashSurround, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.isBusesLayoutSupported(c.l), c.ok) << c.what;
}

TEST(ProcessorShell, Capabilities)
{
    VexmorAudioProcessor p;
    EXPECT_EQ(p.getName(), "Vexmor");
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_TRUE(p.producesMidi());
    EXPECT_FALSE(p.isMidiEffect());
    EXPECT_EQ(p.getTailLengthSeconds(), 6.5);
    EXPECT_TRUE(p.hasEditor());
    // A fresh instance starts at editor scale 75 with no unsaved slot edits.
    EXPECT_EQ(instanceOf(p).session().editorScale.load(), 75);
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());
}

TEST(ProcessorShell, ProgramsAreTheFourHundredSlots)
{
    VexmorAudioProcessor p;
    EXPECT_EQ(p.getNumPrograms(), 400);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_TRUE(p.getProgramName(0).startsWith("001 "));
    EXPECT_TRUE(p.getProgramName(399).startsWith("400 "));
    // A name is still given for index 400, one past the last slot, and it reads as slot 401 with
    // INIT.
    EXPECT_EQ(p.getProgramName(400), "401 INIT");

    const struct
    {
        int requested;
        int slot;
    } cases[] = { { -5, 0 }, { 1000, 399 }, { 6, 6 }, { 399, 399 }, { 0, 0 } };
    // Requests outside 0..399 clamp to the nearest slot: -5 gives 0 and 1000 gives 399. In-range
    // requests such as 6 are kept as they are.
    for (const auto& c : cases)
    {
        p.setCurrentProgram(c.requested);
        EXPECT_EQ(p.getCurrentProgram(), c.slot) << c.requested;
    }
}
