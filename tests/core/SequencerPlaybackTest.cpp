/*
 * Plays the sequencer through a full processor. One test checks that programmed steps sound on the
 * main output and also go out as MIDI notes at the sample they fall on. The other checks that a
 * long run makes no heap allocation while every step, flam, shuffle, tap writing and a switch to
 * MIDI clock sync are in use. Patterns are set up directly on the processor's sequencer before
 * rendering starts.
 */
#include "AllocationCounter.h"
#include "FactoryContent.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

namespace
{
// Sets the bass drum on steps 0, 4, 8 and 12 of the first pattern, one step per quarter note of a
// 16-step bar.
void fourOnTheFloor(vx::Sequencer& s)
{
    for (int step : { 0, 4, 8, 12 })
        s.patterns[0].set(vx::BD, step, 1);
}
} // namespace

TEST(SequencerPlayback, StepsSoundAndGoOutAsMidiNotes)
{
    // With 1000-sample blocks, the events at 2205, 22050 and 24255 fall inside blocks rather than
    // on their edges, so the block-relative offsets are exercised.
    ProcessorFixture f(44100, 1000);
    vx::loadFactoryContent(instanceOf(f.processor).parts(), -1); // a blank machine instead of factory slot 1
    f.setParam("tempo", 120);
    fourOnTheFloor(instanceOf(f.processor).sequencer());
    instanceOf(f.processor).sequencer().patterns[0].set(vx::BD, 4, 2); // a strong step
    instanceOf(f.processor).midiSettings().out = true;
    instanceOf(f.processor).sequencer().startRequest = true;

    // One second at 44100 covers steps 0 and 4 only. Step 8 would start at sample 44100, the first
    // sample past the render. Each note-off comes 2205 samples after its note-on, and the strong
    // step goes out at velocity 91 against 65 for the plain one.
    const auto out = f.render(44100);
    // 120 BPM at 1/16: a quarter note every 22050 samples.
    std::vector<std::tuple<int, bool, int, int>> expected = {
        { 0, true, 36, 65 },
        { 2205, false, 36, 0 },
        { 22050, true, 36, 91 },
        { 24255, false, 36, 0 },
    };
    std::vector<std::tuple<int, bool, int, int>> seen;
    for (const auto meta : f.output)
    {
        const auto m = meta.getMessage();
        EXPECT_EQ(m.getChannel(), 10);
        seen.emplace_back(meta.samplePosition, m.isNoteOn(), m.getNoteNumber(), m.isNoteOn() ? m.getVelocity() : 0);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_GT(peakOf(out[0]), 0.1f);
}

TEST(SequencerPlayback, AllocatesNothingWhilePlayingWithTapsAndMidiClock)
{
    ProcessorFixture f(48000, 512);
    auto& s = instanceOf(f.processor).sequencer();
    for (int step = 0; step < 16; ++step)
        for (int row = 0; row < vx::numRows; ++row)
            s.patterns[0].set(row, step, step % 3 == 0 ? 2 : 1);
    // All 16 low bits are set in flamSteps, together with the largest shuffle value the range
    // checks allow.
    s.patterns[0].flamSteps = 0xFFFF;
    s.patterns[0].scale = 2;
    s.patterns[0].shuffle = 6;
    s.tapWrite = true;
    s.guide = true;
    instanceOf(f.processor).midiSettings().out = true;
    // A fast tempo packs more steps into each 512-sample block.
    f.setParam("tempo", 290);

    const int channels = f.processor.getTotalNumOutputChannels();
    juce::AudioBuffer<float> buffer(channels, 512);
    juce::MidiBuffer midi;
    // Room for the plug-in's MIDI is reserved before counting starts, so growth of this buffer is
    // not counted.
    midi.ensureSize(64 * 1024);

    // Counting starts after all set-up, so only what the loop itself does is counted.
    CountAllocations allocations;
    s.startRequest = true;
    for (int b = 0; b < 3000; ++b)
    {
        // Halfway through, sync switches to MIDI clock and playback restarts, so both sync paths
        // run while allocations are counted.
        if (b == 1500)
        {
            s.sync = vx::Sequencer::syncMidiClock;
            s.startRequest = true;
        }
        midi.clear();
        for (int tick = 0; tick < 4; ++tick)
            midi.addEvent(juce::MidiMessage::midiClock(), tick * 128);
        f.processor.processBlock(buffer, midi);
        // Taps go to each instrument in turn, with the second argument alternating between true
        // and false.
        s.pushTap(b % vx::numInstruments, b % 2 == 0);
    }
    EXPECT_EQ(allocations.count(), 0);
    // Playing is still true at the end, so the restart under MIDI clock took effect.
    EXPECT_TRUE(s.playing.load());
}
