/*
 * Feeds raw MIDI bytes, with a sample offset, to handleMidiInput, which reads MidiSettings and
 * reports to a sink. The sink receives note events, control records (Cc, Program, Learn), voice
 * kills and clock statuses. RecordingSink keeps every call so each test can assert what reached
 * it, and can refuse control records to act as a full queue. The tests cover the receive channel,
 * velocity levels, note-to-instrument lookup, note learning, controllers, program changes,
 * realtime messages, malformed input and clamping.
 */
#include "MidiInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
struct RecordingSink
{
    std::vector<vx::Ev> events;
    std::vector<vx::Ctl> ctls;
    std::vector<std::pair<std::uint8_t, int>> clocks;
    int kills = 0;
    // pushCtl refuses and returns false once this many records are held. A test sets it to 0 to
    // model a full queue.
    std::size_t ctlRoom = 255;

    void addEvent(const vx::Ev& ev) { events.push_back(ev); }
    bool pushCtl(const vx::Ctl& ctl)
    {
        if (ctls.size() >= ctlRoom)
            return false;
        ctls.push_back(ctl);
        return true;
    }
    void killVoices() { ++kills; }
    void clock(std::uint8_t status, int offset) { clocks.emplace_back(status, offset); }

    // True only when no call of any kind reached the sink.
    bool empty() const { return events.empty() && ctls.empty() && clocks.empty() && kills == 0; }
};

class MidiInput : public testing::Test
{
protected:
    void feed(std::initializer_list<int> bytes, int offset = 0)
    {
        std::vector<std::uint8_t> raw;
        for (int b : bytes)
            raw.push_back(static_cast<std::uint8_t>(b));
        vx::handleMidiInput(raw.data(), static_cast<int>(raw.size()), offset, settings, sink);
    }
    // Note-on on a channel 1..16.
    void noteOn(int channel, int note, int velocity, int offset = 0)
    {
        // The channel goes in the low nibble of the status byte as 0 to 15: channel 10 gives 0x99.
        feed({ 0x90 + channel - 1, note, velocity }, offset);
    }

    vx::MidiSettings settings;
    RecordingSink sink;
};

void expectCtl(const vx::Ctl& ctl, vx::Ctl::Kind kind, int a, int b)
{
    EXPECT_EQ(ctl.kind, kind);
    EXPECT_EQ(ctl.a, a);
    EXPECT_EQ(ctl.b, b);
}
} // namespace

TEST_F(MidiInput, ChannelFilter)
{
    const struct
    {
        int rx;
        int channel;
        bool passes;
    } cases[] = {
        { 10, 1, false }, { 10, 10, true }, { 0, 1, true }, { 0, 10, true }, { 16, 16, true }, { 1, 16, false },
    };
    for (const auto& c : cases)
    {
        sink = {};
        settings.setRx(c.rx);
        noteOn(c.channel, 36, 127);
        feed({ 0xB0 + c.channel - 1, 21, 5 });
        feed({ 0xB0 + c.channel - 1, 123, 0 });
        feed({ 0xC0 + c.channel - 1, 3 });
        const std::size_t n = c.passes ? 1 : 0;
        EXPECT_EQ(sink.events.size(), n) << c.rx << " " << c.channel;
        EXPECT_EQ(sink.ctls.size(), 2 * n) << c.rx << " " << c.channel;
        EXPECT_EQ(sink.kills, static_cast<int>(n)) << c.rx << " " << c.channel;
    }
}

TEST_F(MidiInput, VelocityGivesTheLevel)
{
    const struct
    {
        int velocity;
        int accVel;
        float level;
    } cases[] = {
        { 127, 100, 1.0f },     { 100, 100, 0.9043307f }, { 99, 100, 0.8209707f },
        { 1, 100, 0.5044952f }, { 1, 1, 0.5535433f },     { 126, 127, 0.9081631f },
    };
    for (const auto& c : cases)
    {
        sink = {};
        settings.setAccVel(c.accVel);
        noteOn(1, 36, c.velocity, 17);
        ASSERT_EQ(sink.events.size(), 1u);
        const vx::Ev& ev = sink.events[0];
        // The event's pos carries the offset passed with the bytes, and note 36 maps to instrument
        // 0.
        EXPECT_EQ(ev.pos, 17);
        EXPECT_EQ(ev.inst, 0);
        EXPECT_NEAR(ev.vel, c.level, 1e-6f) << c.velocity << " " << c.accVel;
        EXPECT_LT(ev.gain, 0.0f);
    }
}

TEST_F(MidiInput, NotesSelectTheFirstMatchingInstrument)
{
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        sink = {};
        noteOn(10, vx::MidiSettings::defaultNotes[i], 90);
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0].inst, i);
    }

    sink = {};
    noteOn(10, 60, 90);
    EXPECT_TRUE(sink.empty());

    // Mid tom and ride on the snare's note: only the snare plays.
    settings.setNote(3, 38);
    // Instruments 3 and 10 are moved onto the snare's note 38. The lookup takes the lowest
    // matching instrument, 1.
    settings.setNote(10, 38);
    noteOn(10, 38, 90);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].inst, 1);
}

TEST_F(MidiInput, LearnTakesTheNextNoteWithoutPlayingIt)
{
    settings.setLearnInst(3);
    // A note-on with velocity 0 leaves learning armed.
    noteOn(1, 60, 0); // a note-off in disguise does not count
    EXPECT_EQ(settings.learnInst.load(), 3);

    noteOn(1, 60, 80);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_EQ(sink.ctls.size(), 1u);
    // The Learn record holds the note in a and the instrument in b. Learning then disarms to -1,
    // and the learnt note does not play.
    expectCtl(sink.ctls[0], vx::Ctl::Kind::Learn, 60, 3);
    EXPECT_EQ(settings.learnInst.load(), -1);

    // What the message thread does with the record; then the note plays the mid tom.
    settings.setNote(sink.ctls[0].b, sink.ctls[0].a);
    noteOn(1, 60, 80);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].inst, 3);
}

TEST_F(MidiInput, LearnDisarmsEvenWhenTheQueueIsFull)
{
    sink.ctlRoom = 0;
    settings.setLearnInst(0);
    // Even with no room the note is not played, and learning still disarms. The learnt note is
    // lost.
    noteOn(1, 36, 127);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(sink.ctls.empty());
    EXPECT_EQ(settings.learnInst.load(), -1);
}

TEST_F(MidiInput, Controllers)
{
    const struct
    {
        bool cc;
        int controller;
        int value;
        bool queued;
        bool kills;
    } cases[] = {
        { true, 21, 127, true, false }, { false, 21, 127, false, false }, { true, 7, 0, true, false },
        { true, 1, 64, true, false },   { true, 120, 0, false, true },    { false, 120, 0, false, true },
        { true, 123, 0, false, true },  { false, 123, 0, false, true },   { true, 121, 0, true, false },
    };
    for (const auto& c : cases)
    {
        sink = {};
        settings.cc = c.cc;
        feed({ 0xB3, c.controller, c.value });
        EXPECT_EQ(sink.kills, c.kills ? 1 : 0) << c.controller;
        ASSERT_EQ(sink.ctls.size(), c.queued ? 1u : 0u) << c.controller;
        if (c.queued)
            expectCtl(sink.ctls[0], vx::Ctl::Kind::Cc, c.controller, c.value);
        EXPECT_TRUE(sink.events.empty());
    }
}

TEST_F(MidiInput, ProgramChangeFollowsPc)
{
    feed({ 0xC0, 0 });
    feed({ 0xC5, 127 });
    ASSERT_EQ(sink.ctls.size(), 2u);
    // A Program record holds the program number in a and 0 in b. With pc off, program changes
    // produce nothing.
    expectCtl(sink.ctls[0], vx::Ctl::Kind::Program, 0, 0);
    expectCtl(sink.ctls[1], vx::Ctl::Kind::Program, 127, 0);

    sink = {};
    settings.pc = false;
    feed({ 0xC0, 0 });
    EXPECT_TRUE(sink.empty());
}

TEST_F(MidiInput, ClockAndTransportBypassTheChannelFilter)
{
    settings.setRx(10);
    // Start, continue, stop and the timing clock reach the sink with their offset, even with rx
    // set to 10. The other system statuses fed below produce nothing.
    for (int status : { 0xF8, 0xFA, 0xFB, 0xFC })
        feed({ status }, 33);
    for (int status : { 0xF0, 0xF1, 0xF2, 0xF3, 0xF6, 0xF7, 0xF9, 0xFE, 0xFF })
        feed({ status, 1, 2 });
    const std::vector<std::pair<std::uint8_t, int>> expected { { 0xF8, 33 }, { 0xFA, 33 }, { 0xFB, 33 }, { 0xFC, 33 } };
    EXPECT_EQ(sink.clocks, expected);
    EXPECT_TRUE(sink.events.empty() && sink.ctls.empty() && sink.kills == 0);
}

TEST_F(MidiInput, IgnoredAndMalformedMessages)
{
    feed({ 0x80, 36, 100 }); // note-off
    feed({ 0xA0, 36, 100 }); // poly aftertouch
    feed({ 0xD0, 100 });     // channel pressure
    feed({ 0xE0, 0, 64 });   // pitch bend
    feed({ 36, 100 });       // no status byte
    feed({ 0x90, 36 });      // note-on without velocity
    feed({ 0xB0, 123 });     // controller without value
    feed({ 0xC0 });          // program change without program
    feed({});
    // A null pointer with a length of 3 reports nothing.
    vx::handleMidiInput(nullptr, 3, 0, settings, sink);
    EXPECT_TRUE(sink.empty());
}

TEST_F(MidiInput, OutOfRangeDataBytesAreClamped)
{
    // Note 200 clamps to 127, which instrument 10 was given. Velocity 255 clamps to give a level
    // of 1.0.
    settings.setNote(10, 127);
    noteOn(1, 200, 255);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].inst, 10);
    EXPECT_EQ(sink.events[0].vel, 1.0f);
}
