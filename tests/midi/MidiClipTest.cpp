/*
 * Tests the rendering of patterns into a MIDI clip, with notes timed in ticks. ClipFixture owns a
 * pattern memory, MIDI settings and a play view. render hands them with a tempo to renderClip, and
 * a choice number selects what to render; exportedPatterns returns the pattern indices that choice
 * would take. The tests cover the choice names, pattern selection while stopped, playing and in
 * track mode, tick lengths per scale, shuffle, velocities, notes, channel, tempo and note overlap.
 */
#include "MidiClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
struct ClipFixture : ::testing::Test
{
    std::unique_ptr<vx::PatternMemory> memory = std::make_unique<vx::PatternMemory>();
    vx::MidiSettings midi;
    vx::PlayView play;

    vx::Pattern& pattern(int index) { return memory->patterns[static_cast<std::size_t>(index)]; }
    vx::MidiClip render(int choice, double tempo = 120.0) const
    {
        return vx::renderClip({ *memory, play, midi, tempo }, choice);
    }
    std::vector<int> patterns(int choice) const { return vx::exportedPatterns(*memory, play, choice); }
    // Writes the chain bounds straight into memory, bypassing any controller.
    void chain(int first, int last)
    {
        memory->chainStart = first;
        memory->chainEnd = last;
    }
};

using Patterns = std::vector<int>;
} // namespace

TEST(ExportChoice, DragNamesAndTheirLimits)
{
    // Choices 5 and 6 share a name. Out-of-range choices clamp to the first or last name, as -1
    // and 99 show.
    const char* expected[] = { "playing",   "pattern 1",    "pattern 2",    "pattern 3",
                               "pattern 4", "patterns 1-4", "patterns 1-4", "track" };
    for (int c = 0; c < 8; ++c)
        EXPECT_STREQ(vx::dragName(c), expected[c]) << c;
    EXPECT_STREQ(vx::dragName(-1), "playing");
    EXPECT_STREQ(vx::dragName(99), "track");
}

TEST_F(ClipFixture, WhichPatternsEachChoiceExports)
{
    chain(5, 7);
    // Stopped: choice 0 takes the chain. Choices 1 to 4 take the first pattern of groups 1 to 4
    // (0, 16, 32, 48), and choices 5 and 6 take all four.
    EXPECT_EQ(patterns(0), (Patterns { 5, 6, 7 })) << "stopped: the chain";
    EXPECT_EQ(patterns(1), (Patterns { 0 }));
    EXPECT_EQ(patterns(4), (Patterns { 48 }));
    EXPECT_EQ(patterns(5), (Patterns { 0, 16, 32, 48 }));
    EXPECT_EQ(patterns(6), (Patterns { 0, 16, 32, 48 }));

    play.playing = true;
    play.currentPattern = 6;
    EXPECT_EQ(patterns(0), (Patterns { 5, 6, 7 })) << "playing inside a longer chain: the chain";
    EXPECT_EQ(patterns(-1), (Patterns { 6 })) << "out of range: the pattern playing, never the chain";
    EXPECT_EQ(patterns(8), (Patterns { 6 }));
    chain(6, 6);
    EXPECT_EQ(patterns(0), (Patterns { 6 }));
    // With the end before the start, choice 0 gives only the playing pattern 6.
    chain(9, 2);
    EXPECT_EQ(patterns(0), (Patterns { 6 })) << "an end before the start is a chain of one";

    play.trackMode = true;
    // With the same reversed chain 9 to 2, track mode gives only the chain's start.
    EXPECT_EQ(patterns(0), (Patterns { 9 })) << "track mode while playing: the chain";
}

TEST_F(ClipFixture, TheSelectedTrackOrTheChainWhenItIsEmpty)
{
    chain(3, 4);
    play.selectedTrack = 5;
    EXPECT_EQ(patterns(7), (Patterns { 3, 4 }));

    // Track 5 gets three measures of patterns 40, 2 and 40, and choice 7 lists them in measure
    // order, repeats included.
    memory->writeMeasure(5, 0, 40, 1);
    memory->writeMeasure(5, 1, 2, 1);
    memory->writeMeasure(5, 2, 40, 1);
    EXPECT_EQ(patterns(7), (Patterns { 40, 2, 40 }));
    play.selectedTrack = 42;
    EXPECT_EQ(patterns(7), (Patterns { 3, 4 })) << "limited to slot 7, which is empty";
}

TEST_F(ClipFixture, StepLengthsAndPatternLengthsPerScale)
{
    struct Case
    {
        int scale;
        int lastStep;
        int stepTicks;
        int length;
    };
    // Each length fits lastStep times stepTicks rounded up to a multiple of 960. For example, 13 ×
    // 320 = 4160 becomes 4800, and 1 × 240 becomes 960. A note lasts 0.9 of a step: 216 ticks at
    // 240.
    const Case cases[] = {
        { 0, 16, 240, 3840 }, { 0, 13, 240, 3840 }, { 1, 16, 160, 2880 },
        { 2, 16, 120, 1920 }, { 3, 13, 320, 4800 }, { 0, 1, 240, 960 },
    };
    for (const auto& c : cases)
    {
        pattern(0).clear();
        pattern(0).scale = c.scale;
        pattern(0).lastStep = c.lastStep;
        pattern(0).set(vx::BD, 0, vx::Pattern::stepOn);
        // The snare on the last step ties its start to lastStep: (lastStep - 1) × stepTicks.
        pattern(0).set(vx::SD, c.lastStep - 1, vx::Pattern::stepOn);
        const auto clip = render(1);
        ASSERT_EQ(clip.notes.size(), 2u);
        EXPECT_EQ(clip.length, c.length) << c.scale << " " << c.lastStep;
        EXPECT_EQ(clip.notes[0].on, 0);
        EXPECT_EQ(clip.notes[0].off, std::lround(0.9 * c.stepTicks)) << c.scale;
        EXPECT_EQ(clip.notes[1].on, (c.lastStep - 1) * c.stepTicks) << c.scale;
    }
}

TEST_F(ClipFixture, PatternsFollowEachOtherAtTheirRoundedLengths)
{
    // Patterns follow one another at their rounded lengths. 0 starts at 0 and 16 at 3840. 32
    // starts at 7680 and, at scale 1, lasts 2880, so 48 starts at 10560. The clip ends at 10560 +
    // 3840 = 14400.
    pattern(16).lastStep = 13; // 3120 ticks, rounded to 3840
    pattern(32).scale = 1;     // 2880
    for (const int p : { 0, 16, 32, 48 })
        pattern(p).set(vx::CP, 0, vx::Pattern::stepOn);
    const auto clip = render(5);
    ASSERT_EQ(clip.notes.size(), 4u);
    EXPECT_EQ(clip.notes[1].on, 3840);
    EXPECT_EQ(clip.notes[2].on, 7680);
    EXPECT_EQ(clip.notes[3].on, 10560);
    EXPECT_EQ(clip.length, 14400);
}

TEST_F(ClipFixture, ShuffleMovesOddStepsByWholeTicks)
{
    pattern(0).shuffle = 3; // SHUFFLE 4: 0.055 x 240 x 3 = 39.6 ticks
    for (int s = 0; s < 4; ++s)
        pattern(0).set(s % 2 == 0 ? vx::BD : vx::SD, s, vx::Pattern::stepOn);
    const auto clip = render(1);
    ASSERT_EQ(clip.notes.size(), 4u);
    // Only odd steps move, and the shift is rounded to whole ticks: 240 + 39.6 gives 280, and 720
    // + 39.6 gives 760.
    const int ons[] = { 0, 280, 480, 760 };
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(clip.notes[static_cast<std::size_t>(s)].on, ons[s]) << s;
    EXPECT_EQ(clip.notes[1].off, 496); // 240 + 39.6 + 216
}

TEST_F(ClipFixture, VelocityNoteAndChannel)
{
    auto& p = pattern(0);
    p.set(vx::BD, 0, vx::Pattern::stepStrong);
    p.set(vx::SD, 1, vx::Pattern::stepOn);
    p.set(vx::SD, 2, vx::Pattern::stepOn);
    p.set(vx::accentRow, 2, vx::Pattern::stepOn);
    p.set(vx::RS, 3, vx::Pattern::stepStrong); // strong is kept for any instrument that has it stored
    p.flamSteps = 1u << 0;                     // flams are written without their grace notes
    midi.notes[vx::SD] = 200;                  // only the low 7 bits are a note
    midi.tx = 0;

    // Four notes: the flam on step 0 adds no grace note. Bass Drum renders on note 36. Strong and
    // accented hits get velocity 127 and plain hits 90. A tx of 0 gives channel 1, and 99 gives
    // 16.
    auto clip = render(1);
    ASSERT_EQ(clip.notes.size(), 4u);
    EXPECT_EQ(clip.channel, 1);
    EXPECT_EQ(clip.notes[0].note, 36);
    EXPECT_EQ(clip.notes[0].velocity, 127);
    EXPECT_EQ(clip.notes[1].note, 200 & 0x7F);
    EXPECT_EQ(clip.notes[1].velocity, 90);
    EXPECT_EQ(clip.notes[2].velocity, 127) << "accented step";
    EXPECT_EQ(clip.notes[3].velocity, 127);

    midi.tx = 99;
    EXPECT_EQ(render(1).channel, 16);
}

TEST(MidiClip, TempoInMicrosecondsPerQuarterWithTheKnobsFloor)
{
    // 60,000,000 divided by the tempo, rounded: 138 gives 434782.6, which becomes 434783. Tempos
    // below 37, zero and NaN all give 37's value.
    EXPECT_EQ(vx::microsPerQuarter(138.0), 434783);
    EXPECT_EQ(vx::microsPerQuarter(120.0), 500000);
    EXPECT_EQ(vx::microsPerQuarter(37.0), 1621622);
    EXPECT_EQ(vx::microsPerQuarter(10.0), 1621622);
    EXPECT_EQ(vx::microsPerQuarter(0.0), 1621622);
    EXPECT_EQ(vx::microsPerQuarter(std::nan("")), 1621622);
}

// With shuffle a note lasting 0.9 of a step would outlast the start of the next step's hit of the same note, and
// the clip's last hit its end.
TEST_F(ClipFixture, NotesEndBeforeTheirNoteStartsAgainAndWithTheClip)
{
    // At shuffle 6 odd steps move 0.055 × 240 × 6 = 79.2 ticks. Step 1 starts near 319, but the
    // hi-hat hits again at 480, so step 1 ends at 480 instead of 535. Step 15 is cut at the clip
    // end, 3840.
    pattern(0).shuffle = 6;
    for (int s = 0; s < 16; ++s)
        pattern(0).set(vx::CH, s, vx::Pattern::stepOn);
    pattern(0).set(vx::OH, 1, vx::Pattern::stepOn);
    const auto clip = render(1);
    ASSERT_EQ(clip.notes.size(), 17u);
    for (auto n = clip.notes.begin(); n != clip.notes.end(); ++n)
    {
        const auto next =
            std::find_if(n + 1, clip.notes.end(), [n](const vx::ClipNote& c) { return c.note == n->note; });
        // A note is cut by the next hit on the same note number or by the clip end, whichever the
        // loop finds.
        const int until = next != clip.notes.end() ? next->on : 3840;
        EXPECT_EQ(n->off, std::min(n->on + 216, until)) << n->on;
    }
    // The open hi-hat has its own note and nothing follows it, so only the clip end could shorten
    // it.
    EXPECT_EQ(clip.notes[2].off, clip.notes[2].on + 216) << "the open hi-hat keeps its length";
}

TEST_F(ClipFixture, TwoInstrumentsOnOneNoteMakeOneNote)
{
    // Moving the high tom onto the bass drum's note 36 makes both step-0 hits one note. The merged
    // note carries the strong hit's 127 and one normal length, 216.
    midi.notes[vx::HT] = 36;
    pattern(0).set(vx::BD, 0, vx::Pattern::stepOn);
    pattern(0).set(vx::HT, 0, vx::Pattern::stepStrong);
    pattern(0).set(vx::SD, 0, vx::Pattern::stepOn);
    const auto clip = render(1);
    ASSERT_EQ(clip.notes.size(), 2u);
    EXPECT_EQ(clip.notes[0].note, 36);
    EXPECT_EQ(clip.notes[0].velocity, 127);
    EXPECT_EQ(clip.notes[0].off, 216);
    EXPECT_EQ(clip.notes[1].note, 38);
}
