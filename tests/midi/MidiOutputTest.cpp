/*
 * Drives vx::MidiOutput through Player, which calls prepare once on construction, then beginBlock
 * once per block and noteOut for each hit. Both calls get a Sender that stamps every message with
 * the block's start on a running sample timeline. Player's begin must come before hit, and end
 * after, since end only moves that timeline on. The tests read the recorded messages back, mostly
 * filtered by status. They check note-off timing against note length, when settings are sampled,
 * clamping, the limit on pending note-offs, and changes of sample rate.
 */
#include "MidiOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace
{
// MIDI status byte for note-on: the high nibble 9 means note-on, and the low nibble 9 means
// channel 10, counting channels from 0.
constexpr std::uint8_t noteOnCh10 = 0x99;
// Note-off on channel 10 (high nibble 8); the tests also expect velocity 0 on it.
constexpr std::uint8_t noteOffCh10 = 0x89;

struct Sent
{
    long time; // samples since the first block
    std::uint8_t status;
    std::uint8_t note;
    std::uint8_t velocity;
};

// Drives a MidiOutput block by block and keeps every message it sends on one running timeline.
class Player
{
public:
    // out is switched on before prepare because a new MidiSettings starts with out false; the
    // default rate of 44100 gives the 2205-sample note length that many tests expect.
    explicit Player(double sampleRate = 44100.0)
    {
        settings.out = true;
        output.prepare(sampleRate);
    }

    // length is kept so Sender can check that each offset falls inside this block.
    void begin(int numSamples)
    {
        length = numSamples;
        output.beginBlock(numSamples, settings, sender());
    }
    void hit(int offset, int instrument, int velocity = 100)
    {
        output.noteOut(offset, instrument, velocity, settings, sender());
    }
    // Moves the timeline on only; it calls nothing on output, so every message of a block comes
    // from beginBlock or noteOut.
    void end() { start += length; }
    // An empty block with no hits, used to let pending note-offs come due.
    void block(int numSamples)
    {
        begin(numSamples);
        end();
    }

    vx::MidiSettings settings;
    vx::MidiOutput output;
    std::vector<Sent> sent;
    long start = 0;

private:
    struct Sender
    {
        Player& p;
        void operator()(int offset, std::uint8_t status, std::uint8_t note, std::uint8_t velocity) const
        {
            // Every offset must lie in [0, length) of the block opened by begin.
            EXPECT_GE(offset, 0);
            EXPECT_LT(offset, p.length);
            // Example: offset 5 in a block starting at 64 is recorded at time 69.
            p.sent.push_back({ p.start + offset, status, note, velocity });
        }
    };
    Sender sender() { return Sender { *this }; }

    int length = 0;
};

// Keeps the messages with the given status, in the order they were sent.
std::vector<Sent> withStatus(const std::vector<Sent>& sent, std::uint8_t status)
{
    std::vector<Sent> out;
    for (const Sent& s : sent)
        if (s.status == status)
            out.push_back(s);
    return out;
}
} // namespace

TEST(MidiVelocity, FromHitLevel)
{
    // The table pins single points of the mapping: levels of 0 or below, and NaN, give the floor
    // of 1, since a MIDI note-on with velocity 0 counts as a note-off. Levels from 1.4 up,
    // infinity included, give 127.
    const struct
    {
        float vel;
        int midi;
    } cases[] = {
        { 0.72f, 65 },
        { 1.0f, 91 },
        { 1.2f, 109 },
        { 0.55f, 50 },
        { 0.396f, 36 },
        { 1.4f, 127 },
        { 3.0f, 127 },
        { 0.0f, 1 },
        { -1.0f, 1 },
        { std::numeric_limits<float>::quiet_NaN(), 1 },
        { std::numeric_limits<float>::infinity(), 127 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::midiVelocity(c.vel), c.midi) << c.vel;
}

// Every note-off must come exactly 50 ms after its note-on, however the host cuts the blocks.
TEST(MidiOutput, NoteOffExactlyOneNoteLengthLaterAtAnyBlockSize)
{
    // noteLength is 50 ms in samples: 44100 × 0.05 = 2205, 48000 × 0.05 = 2400, 96000 × 0.05 =
    // 4800.
    const struct
    {
        double rate;
        int noteLength;
    } rates[] = { { 44100.0, 2205 }, { 48000.0, 2400 }, { 96000.0, 4800 } };
    // Each pattern repeats cyclically; the last one mixes odd sizes with a zero-length block and a
    // one-sample block.
    const std::vector<std::vector<int>> blockPatterns {
        { 1 }, { 64 }, { 512 }, { 4096 }, { 7, 1000, 0, 4096, 1, 333 }
    };
    // Instrument and hit time; some note-offs fall on another hit or on a block edge.
    const std::vector<std::pair<int, long>> hits { { 0, 0 },    { 1, 63 },   { 2, 64 },    { 3, 2204 },
                                                   { 4, 2205 }, { 5, 4095 }, { 6, 4096 },  { 7, 5000 },
                                                   { 8, 9000 }, { 9, 9001 }, { 10, 12000 } };
    // The last hit at 12000 plus the longest note of 4800 ends at 16800, well before the run
    // stops.
    constexpr long runLength = 30000;

    for (const auto& r : rates)
    {
        for (const auto& sizes : blockPatterns)
        {
            Player p(r.rate);
            // A zero-length block leaves start unchanged, but b still advances to the next size,
            // so the loop cannot stall.
            for (std::size_t b = 0; p.start < runLength; ++b)
            {
                const int n = sizes[b % sizes.size()];
                p.begin(n);
                // Each hit goes to the one block whose range [start, start + n) holds its time; a
                // zero-length block receives none.
                for (const auto& [inst, time] : hits)
                    if (time >= p.start && time < p.start + n)
                        p.hit(static_cast<int>(time - p.start), inst);
                p.end();
            }

            const auto ons = withStatus(p.sent, noteOnCh10);
            const auto offs = withStatus(p.sent, noteOffCh10);
            // Exactly one note-on and one note-off per hit; pairing them by note below relies on
            // instruments 0 to 10 having distinct default notes.
            ASSERT_EQ(ons.size(), hits.size());
            ASSERT_EQ(offs.size(), hits.size());
            for (const Sent& on : ons)
            {
                int matches = 0;
                for (const Sent& off : offs)
                {
                    if (off.note != on.note)
                        continue;
                    ++matches;
                    EXPECT_EQ(off.time, on.time + r.noteLength)
                        << "rate " << r.rate << " blocks " << sizes[0] << " note " << int(on.note);
                    EXPECT_EQ(off.velocity, 0);
                }
                EXPECT_EQ(matches, 1);
            }
        }
    }
}

TEST(MidiOutput, ChannelAndOutAreReadAtBlockStart)
{
    Player p;
    // out is read at beginBlock: this block began with out false, so the hit after switching it on
    // sends nothing.
    p.settings.out = false;
    p.begin(64);
    p.settings.out = true;
    p.hit(0, vx::BD);
    EXPECT_TRUE(p.sent.empty());
    p.end();

    p.begin(64);
    // The channel change also waits for the next block: this block still sends on channel 10, and
    // the next on channel 3, with status 0x90 | (3 - 1) = 0x92.
    p.settings.setTx(3);
    p.hit(10, vx::BD, 91);
    p.end();
    p.begin(64);
    p.hit(10, vx::SD, 65);
    p.end();
    // The note-offs are due at 74 + 2205 and later, past the 192 samples played, so only the two
    // note-ons are recorded.
    ASSERT_EQ(p.sent.size(), 2u);
    EXPECT_EQ(p.sent[0].status, noteOnCh10);
    EXPECT_EQ(p.sent[0].note, 36);
    EXPECT_EQ(p.sent[0].velocity, 91);
    EXPECT_EQ(p.sent[1].status, 0x92);
    EXPECT_EQ(p.sent[1].note, 38);
    EXPECT_EQ(p.sent[1].velocity, 65);
}

TEST(MidiOutput, OutOfRangeInputsAreClamped)
{
    Player p;
    // Set directly, bypassing setTx's clamp: tx 0 still sends on channel 1 (0x90), and tx 99
    // further down sends on channel 16 (0x9F).
    p.settings.tx = 0;
    p.settings.notes[vx::RC] = 200; // only the low seven bits go out
    p.begin(8192);
    // Offset -5 is clamped to 0, and velocity 0 is raised to 1.
    p.hit(-5, vx::RC, 0);
    // Offset 2^30 is clamped to the block's last sample, 8191, and velocity 300 to 127; instrument
    // 99 is expected to play the ride's note.
    p.hit(1 << 30, 99, 300);
    p.end();
    ASSERT_EQ(p.sent.size(), 3u);
    EXPECT_EQ(p.sent[0].time, 0);
    EXPECT_EQ(p.sent[0].status, 0x90);
    EXPECT_EQ(p.sent[0].note, 200 & 0x7F);
    EXPECT_EQ(p.sent[0].velocity, 1);
    // The first hit's note-off falls inside this 8192-sample block at 0 + 2205, so it is recorded
    // between the two note-ons.
    EXPECT_EQ(p.sent[1].time, 2205);
    EXPECT_EQ(p.sent[2].time, 8191);
    EXPECT_EQ(p.sent[2].note, 200 & 0x7F);
    EXPECT_EQ(p.sent[2].velocity, 127);

    p.settings.tx = 99;
    p.begin(64);
    p.hit(0, vx::BD);
    EXPECT_EQ(p.sent.back().status, 0x9F);
}

// The note-off repeats what its note-on sent, so later edits of tx or of the note table cannot strand a note.
TEST(MidiOutput, PendingNoteOffsOutliveChangesOfTheSettings)
{
    Player p;
    p.begin(64);
    p.hit(10, vx::BD);
    p.end();
    p.settings.out = false;
    p.settings.setTx(2);
    p.settings.setNote(vx::BD, 40);
    while (p.start < 5000)
    {
        p.begin(64);
        p.hit(0, vx::SD); // out is off: plays nothing
        p.end();
    }
    // Only the bass drum's note-on and note-off go out: with out off the snare hits send nothing,
    // yet the pending note-off still goes out, on the channel and note of its note-on.
    ASSERT_EQ(p.sent.size(), 2u);
    EXPECT_EQ(p.sent[1].time, 10 + 2205);
    EXPECT_EQ(p.sent[1].status, noteOffCh10);
    EXPECT_EQ(p.sent[1].note, 36);
}

TEST(MidiOutput, FullListSendsTheEarliestNoteOffEarly)
{
    Player p;
    p.begin(64);
    // Fills the pending list: maxPending hits at offsets 0, 1, 2 … in one 64-sample block, cycling
    // through the instruments.
    for (int i = 0; i < vx::MidiOutput::maxPending; ++i)
        p.hit(i, i % vx::numInstruments);
    p.end();
    // One note-on per hit and no note-off yet, since the first is due at 2205; this count takes
    // maxPending to be 64.
    ASSERT_EQ(p.sent.size(), 64u);

    p.begin(64);
    p.hit(5, vx::RC);
    p.end();
    ASSERT_EQ(p.sent.size(), 66u);
    // The hit from offset 0 (bass drum) is cut short at the new hit, ahead of its note-on.
    EXPECT_EQ(p.sent[64].time, 69);
    EXPECT_EQ(p.sent[64].status, noteOffCh10);
    EXPECT_EQ(p.sent[64].note, 36);
    EXPECT_EQ(p.sent[65].time, 69);
    EXPECT_EQ(p.sent[65].status, noteOnCh10);
    EXPECT_EQ(p.sent[65].note, 51);

    while (p.start < 5000)
        p.block(64);
    const auto offs = withStatus(p.sent, noteOffCh10);
    // 64 note-offs for the first block's hits, plus one for the ride.
    ASSERT_EQ(offs.size(), 65u);
    std::map<long, int> offTimes;
    for (const Sent& off : offs)
        ++offTimes[off.time];
    // The loop starts from 1 because the offset-0 bass drum ended early at 69, so nothing is due
    // for it at 2205; the ride's note-off falls at 69 + 2205 = 2274.
    for (int i = 1; i < vx::MidiOutput::maxPending; ++i)
        EXPECT_EQ(offTimes[i + 2205], 1) << i;
    EXPECT_EQ(offTimes[69 + 2205], 1);
}

TEST(MidiOutput, NoteOffInsideTheBlockNeedsNoPlace)
{
    Player p;
    p.begin(4096);
    for (int i = 0; i < vx::MidiOutput::maxPending; ++i)
        p.hit(2000 + i, vx::BD);
    p.hit(100, vx::SD);
    p.end();
    // The snare's note-off falls inside this block: nothing pending was cut short.
    ASSERT_EQ(p.sent.size(), 66u);
    EXPECT_EQ(p.sent[64].status, noteOnCh10);
    // end only moves the timeline, so both snare messages, its note-on and its note-off at 100 +
    // 2205 = 2305, come from the one noteOut call.
    EXPECT_EQ(p.sent[65].time, 2305);
    EXPECT_EQ(p.sent[65].status, noteOffCh10);
    EXPECT_EQ(p.sent[65].note, 38);
}

TEST(MidiOutput, PrepareSendsPendingNoteOffsAtTheNextBlock)
{
    Player p;
    p.begin(64);
    p.hit(10, vx::CP);
    p.end();

    // Preparing anew leaves the clap's note-off pending; the test expects it at offset 0 of the
    // next block, time 64, rather than at 10 + 2205.
    p.output.prepare(48000.0);
    p.begin(512);
    p.hit(100, vx::CH);
    p.end();
    while (p.start < 10000)
        p.block(512);

    ASSERT_EQ(p.sent.size(), 4u);
    EXPECT_EQ(p.sent[1].time, 64);
    EXPECT_EQ(p.sent[1].status, noteOffCh10);
    EXPECT_EQ(p.sent[1].note, 39);
    // The hat after prepare uses the new rate's note length: 164 + 2400 = 2564.
    EXPECT_EQ(p.sent[3].time, 64 + 100 + 2400);
    EXPECT_EQ(p.sent[3].note, 42);
}

TEST(MidiOutput, UnusableSampleRatesStillEndEveryNote)
{
    // Rates of 0, below 0 or NaN give no usable note length; the note-off is expected one sample
    // after the hit, at 4, inside the same block.
    for (double rate : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
    {
        Player p(rate);
        p.begin(64);
        p.hit(3, vx::BD);
        p.end();
        ASSERT_EQ(p.sent.size(), 2u) << rate;
        EXPECT_EQ(p.sent[1].time, 4) << rate;
        EXPECT_EQ(p.sent[1].status, noteOffCh10) << rate;
    }

    // At 1e300 samples per second the note length exceeds any sample count; after a second block
    // only the note-on has been sent.
    Player huge(1.0e300);
    huge.begin(64);
    huge.hit(3, vx::BD);
    huge.end();
    huge.block(64);
    EXPECT_EQ(huge.sent.size(), 1u);
}
