/*
 * Tests the processor's audio block path through ProcessorFixture. The areas covered are the
 * limiter's latency, exact note timing and routing to main or own buses. Further tests cover
 * all-sound-off, the output ceiling under heavy load, finite output at extreme rates and block
 * sizes, MIDI note-offs out, controllers and note learning (both applied later by
 * applyControlMessages) and the absence of heap allocation in processBlock. Channel indices follow
 * the fixture's layout: main first, then one stereo pair per sound.
 */
#include "AllocationCounter.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int mainLeft = 0;

// Own buses follow the main pair, two channels each: sound 0 starts at channel 2 and sound 1 at
// channel 4.
size_t ownLeft(int sound)
{
    return static_cast<size_t>(2 * (sound + 1));
}

// Builds note-ons on MIDI channel 1, one per (sample position, note) pair.
juce::MidiBuffer notes(std::initializer_list<std::pair<int, int>> positionAndNote, int velocity = 100)
{
    juce::MidiBuffer m;
    for (auto [pos, note] : positionAndNote)
        m.addEvent(noteOn(1, note, velocity), pos);
    return m;
}

// The first sample clearly above the residue that earlier hits leave in the high-pass filters.
int firstAudible(const std::vector<float>& channel)
{
    // Samples at or below this level count as silence.
    constexpr float audible = 1.0e-4f;
    for (size_t i = 0; i < channel.size(); ++i)
        if (std::fabs(channel[i]) > audible)
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST(ProcessBlock, ReportsTheLimiterLatency)
{
    const struct
    {
        double rate;
        int latency;
    } cases[] = { { 44100, 56 }, { 48000, 61 }, { 96000, 124 }, { 6000, 7 } };
    for (const auto& c : cases)
    {
        ProcessorFixture f(c.rate, 256);
        EXPECT_EQ(f.processor.getLatencySamples(), c.latency) << c.rate;
    }
}

TEST(ProcessBlock, ANoteSoundsAtItsSamplePlusTheLatency)
{
    ProcessorFixture f(48000, 256);
    for (const int at : { 0, 100, 255, 256, 700 })
    {
        // Preparing again before each case starts the timing from a fresh state.
        f.prepare(48000, 256);
        f.render(48000); // let the level smoothers settle and earlier sound die away
        const auto out = f.render(2048, notes({ { at, 36 } }));
        // The positions include 256 and 700, past the first block, so the timing holds across
        // block boundaries. 61 is the latency at 48000.
        EXPECT_EQ(firstAudible(out[mainLeft]), at + 61) << at;
        // Main's left and right channels must match sample for sample.
        EXPECT_EQ(out[mainLeft], out[mainLeft + 1]);
    }
}

TEST(ProcessBlock, RoutingMuteAndFallbackToMain)
{
    ProcessorFixture f;
    // Only sound 0 goes to its own bus; note 38 stays on main.
    f.setParam("out_0", 1);
    auto out = f.render(4800, notes({ { 0, 36 }, { 0, 38 } }));
    EXPECT_GT(peakOf(out[ownLeft(0)]), 0.01f) << "bass drum on its own bus";
    EXPECT_GT(peakOf(out[mainLeft]), 0.01f) << "snare on main";
    EXPECT_EQ(peakOf(out[ownLeft(1)]), 0.0f);

    ProcessorFixture muted;
    muted.setParam("mute_1", 1);
    // Muting wins over routing: even the sound's own bus stays silent.
    muted.setParam("out_1", 1);
    out = muted.render(4800, notes({ { 0, 38 } }));
    for (const auto& c : out)
        EXPECT_EQ(peakOf(c), 0.0f) << "a muted sound is silent on every bus";

    // The host disables the bass drum's own bus: the sound stays audible on main.
    auto layout = f.processor.getBusesLayout();
    for (int b = 1; b < layout.outputBuses.size(); ++b)
        layout.outputBuses.getReference(b) = juce::AudioChannelSet::disabled();
    // Only main is left, in mono.
    layout.outputBuses.getReference(0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE(f.processor.setBusesLayout(layout));
    f.prepare(48000, 512);
    out = f.render(4800, notes({ { 0, 36 } }));
    // With the other buses disabled, the fixture renders a single channel, and the routed bass
    // drum plays there.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_GT(peakOf(out[0]), 0.01f);
}

TEST(ProcessBlock, AllSoundOffSilencesHitsOfTheSameSample)
{
    for (const int controller : { 120, 123 })
    {
        ProcessorFixture f;
        // Both controllers silence the hits even with the controller switch off.
        instanceOf(f.processor).midiSettings().cc = false; // silencing works whatever the controller switch says
        juce::MidiBuffer m = notes({ { 0, 36 }, { 0, 38 }, { 0, 45 } });
        m.addEvent(juce::MidiMessage::controllerEvent(1, controller, 0), 0);
        const auto out = f.render(4800, m);
        EXPECT_EQ(peakOf(out[mainLeft]), 0.0f) << controller;
    }
}

TEST(ProcessBlock, LimiterHoldsEveryOutputUnderAPileUp)
{
    ProcessorFixture f;
    for (const char* id : { "bd_level", "sd_level", "lt_level", "mt_level", "ht_level", "rs_level", "cp_level",
                            "hh_level", "cc_level", "rc_level", "volume", "total_accent" })
        f.setParam(id, 1);
    f.setParam("out_2", 1);
    f.setParam("out_8", 1);
    juce::MidiBuffer m;
    for (int pos = 0; pos < 24000; pos += 1200)
        for (int note : vx::MidiSettings::defaultNotes)
            m.addEvent(noteOn(1, note, 127), pos);
    f.render(24000);
    const auto out = f.render(24000, m);
    for (size_t c = 0; c < out.size(); ++c)
        EXPECT_LE(peakOf(out[c]), std::nextafter(vx::Limiter::ceiling, 1.0f)) << c;
    // Main stays near full level, so the limiter holds the peak without muting.
    EXPECT_GT(peakOf(out[mainLeft]), 0.9f);
}

TEST(ProcessBlock, ExtremeRatesBlocksAndLayoutsStayFinite)
{
    for (const double rate : { 8000.0, 22050.0, 44100.0, 192000.0, 384000.0 })
        for (const int block : { 1, 13, 512, 8192 })
        {
            ProcessorFixture f(rate, block);
            juce::MidiBuffer m;
            for (int pos = 0; pos < 16384; pos += 997)
                m.addEvent(noteOn(1, vx::MidiSettings::defaultNotes[static_cast<size_t>(pos % 11)], 127), pos);
            const auto out = f.render(16384, m);
            EXPECT_TRUE(allFinite(out)) << rate << " " << block;
            EXPECT_GT(peakOf(out[mainLeft]), 0.0f) << rate << " " << block;
        }

    ProcessorFixture f;
    juce::AudioBuffer<float> empty(22, 0);
    juce::MidiBuffer m = notes({ { 0, 36 } });
    // A block of zero samples still takes the MIDI buffer and leaves it empty.
    f.processor.processBlock(empty, m);
    EXPECT_TRUE(m.isEmpty());
}

TEST(ProcessBlock, MidiOutputNotesAndTheirNoteOffs)
{
    ProcessorFixture f(44100, 1000);
    instanceOf(f.processor).midiSettings().out = true;
    // Incoming notes never come back out; a played hit would, once the sequencer plays.
    f.render(3000, notes({ { 10, 36 } }));
    EXPECT_TRUE(f.output.isEmpty());

    juce::AudioBuffer<float> buffer(22, 1000);
    juce::MidiBuffer midi;
    f.processor.processBlock(buffer, midi); // latches MIDI out for the block
    // The hit is triggered directly, since incoming notes are never sent back out.
    instanceOf(f.processor).machine().trigger(900, vx::BD, 0.72f, false);
    instanceOf(f.processor).midiSettings().out = false; // pending note-offs still go out
    juce::MidiBuffer collected;
    for (int start = 1000; start < 6000; start += 1000)
    {
        midi.clear();
        f.processor.processBlock(buffer, midi);
        collected.addEvents(midi, 0, -1, start);
    }
    ASSERT_EQ(collected.getNumEvents(), 1);
    const auto off = *collected.begin();
    EXPECT_TRUE(off.getMessage().isNoteOff());
    EXPECT_EQ(off.getMessage().getNoteNumber(), 36);
    EXPECT_EQ(off.getMessage().getChannel(), 10);
    // Counted from the start of the block that latched MIDI out, the note-off comes 2205 samples
    // after the hit at 900, on channel 10.
    EXPECT_EQ(off.samplePosition, 900 + 2205);
}

TEST(ProcessBlock, ControllersMoveParametersThroughTheTimer)
{
    ProcessorFixture f;
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage::controllerEvent(1, 21, 127), 0);
    m.addEvent(juce::MidiMessage::controllerEvent(1, 20, 64), 1);
    m.addEvent(juce::MidiMessage::controllerEvent(1, 7, 0), 2);
    m.addEvent(juce::MidiMessage::controllerEvent(1, 1, 127), 3);
    f.setParam("bd_tune", 5);
    f.render(512, m);
    const auto raw = [&](const char* id)
    { return instanceOf(f.processor).parameters.getRawParameterValue(id)->load(); };
    // Controllers are queued during the block, so bd_level holds its earlier value until
    // applyControlMessages runs.
    EXPECT_EQ(raw("bd_level"), 0.75f) << "applied on the message thread, not in the block";
    instanceOf(f.processor).applyControlMessages();
    EXPECT_EQ(raw("bd_level"), 1.0f);
    EXPECT_EQ(raw("bd_tune"), 0.0f);
    // Controller 21 set bd_level to 1, 20 set bd_tune from 5 to 0, and 7 at 0 set volume to 0.
    EXPECT_EQ(raw("volume"), 0.0f);

    instanceOf(f.processor).midiSettings().cc = false;
    m.clear();
    m.addEvent(juce::MidiMessage::controllerEvent(1, 21, 0), 0);
    f.render(512, m);
    instanceOf(f.processor).applyControlMessages();
    // With the controller switch off, controller 21 no longer moves bd_level.
    EXPECT_EQ(raw("bd_level"), 1.0f);
}

TEST(ProcessBlock, LearnedNotePlaysTheInstrument)
{
    ProcessorFixture f;
    instanceOf(f.processor).midiSettings().setLearnInst(vx::MT);
    auto out = f.render(4800, notes({ { 0, 60 } }));
    // The next note after setLearnInst is learned for the sound instead of being played.
    EXPECT_EQ(peakOf(out[mainLeft]), 0.0f) << "the learned note does not play";
    instanceOf(f.processor).applyControlMessages();
    EXPECT_EQ(instanceOf(f.processor).midiSettings().notes[vx::MT].load(), 60);
    out = f.render(4800, notes({ { 0, 60 } }));
    EXPECT_GT(peakOf(out[mainLeft]), 0.01f);
}

TEST(ProcessBlock, AllocatesNothingWithDenseActivity)
{
    ProcessorFixture f(48000, 512);
    instanceOf(f.processor).midiSettings().out = true;
    f.setParam("out_3", 1);
    f.setParam("out_9", 1);
    const int channels = f.processor.getTotalNumOutputChannels();
    juce::AudioBuffer<float> buffer(channels, 512);
    juce::MidiBuffer midi;
    // The buffer is reserved up front, so adding events inside the counted loop does not allocate.
    midi.ensureSize(64 * 1024);

    CountAllocations allocations;
    for (int b = 0; b < 2000; ++b)
    {
        midi.clear();
        for (int i = 0; i < 11; ++i)
            midi.addEvent(noteOn(1, vx::MidiSettings::defaultNotes[static_cast<size_t>(i)], 60 + 6 * i),
                          (b * 37 + i * 41) % 512);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 21, b % 128), 5);
        f.processor.processBlock(buffer, midi);
        for (int i = 0; i < 11; ++i)
            instanceOf(f.processor).machine().trigger((b * 13 + i) % 512, i, 0.72f, i % 2 == 0);
    }
    EXPECT_EQ(allocations.count(), 0);
}
