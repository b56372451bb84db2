/*
 * Checks vx::MidiSettings, whose fields are atomics read with load. It covers the values of a new
 * object, that resetNotes restores the note table and nothing else, and that each setter clamps
 * its input into its field's range.
 */
#include "MidiSettings.h"

#include <gtest/gtest.h>

#include <climits>

TEST(MidiSettings, DefaultsOfANewMachine)
{
    const vx::MidiSettings s;
    EXPECT_EQ(s.rx.load(), 0);
    EXPECT_EQ(s.tx.load(), 10);
    EXPECT_EQ(s.accVel.load(), 100);
    EXPECT_TRUE(s.cc.load());
    EXPECT_TRUE(s.pc.load());
    EXPECT_FALSE(s.out.load());
    EXPECT_EQ(s.drag2.load(), 0);
    EXPECT_FALSE(s.carry.load());
    EXPECT_FALSE(s.recallOut.load());
    EXPECT_EQ(s.learnInst.load(), -1);

    // Default note per instrument index; the output tests rely on 36 for the bass drum, 38 for the
    // snare and 51 for the ride.
    const int expected[] = { 36, 38, 41, 45, 48, 37, 39, 42, 46, 49, 51 };
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        // Both the static table and the copy held by a new object are checked.
        EXPECT_EQ(vx::MidiSettings::defaultNotes[i], expected[i]) << i;
        EXPECT_EQ(s.notes[i].load(), expected[i]) << i;
    }
}

TEST(MidiSettings, ResetNotesRestoresOnlyTheNotes)
{
    vx::MidiSettings s;
    // 100 + i differs from every default, and every other field below also leaves its default, so
    // a reset that touched more would show.
    for (int i = 0; i < vx::numInstruments; ++i)
        s.setNote(i, 100 + i);
    s.setRx(5);
    s.setTx(3);
    s.setAccVel(64);
    s.cc = false;
    s.out = true;
    s.setDrag2(7);
    s.setLearnInst(4);

    s.resetNotes();

    for (int i = 0; i < vx::numInstruments; ++i)
        EXPECT_EQ(s.notes[i].load(), vx::MidiSettings::defaultNotes[i]) << i;
    EXPECT_EQ(s.rx.load(), 5);
    EXPECT_EQ(s.tx.load(), 3);
    EXPECT_EQ(s.accVel.load(), 64);
    EXPECT_FALSE(s.cc.load());
    EXPECT_TRUE(s.out.load());
    EXPECT_EQ(s.drag2.load(), 7);
    EXPECT_EQ(s.learnInst.load(), 4);
}

TEST(MidiSettings, SettersClampToTheFieldRanges)
{
    vx::MidiSettings s;
    // Pairs each setter with the field it writes through member pointers, so one loop covers them
    // all; the ranges pinned are rx 0–16, tx 1–16, accVel 1–127, drag2 0–7 and learnInst -1–10.
    const struct
    {
        void (vx::MidiSettings::*set)(int);
        std::atomic<int> vx::MidiSettings::*field;
        int in;
        int stored;
    } cases[] = {
        { &vx::MidiSettings::setRx, &vx::MidiSettings::rx, -3, 0 },
        { &vx::MidiSettings::setRx, &vx::MidiSettings::rx, 17, 16 },
        { &vx::MidiSettings::setRx, &vx::MidiSettings::rx, 9, 9 },
        { &vx::MidiSettings::setTx, &vx::MidiSettings::tx, 0, 1 },
        { &vx::MidiSettings::setTx, &vx::MidiSettings::tx, INT_MAX, 16 },
        { &vx::MidiSettings::setAccVel, &vx::MidiSettings::accVel, 0, 1 },
        { &vx::MidiSettings::setAccVel, &vx::MidiSettings::accVel, 128, 127 },
        { &vx::MidiSettings::setDrag2, &vx::MidiSettings::drag2, -1, 0 },
        { &vx::MidiSettings::setDrag2, &vx::MidiSettings::drag2, 8, 7 },
        { &vx::MidiSettings::setLearnInst, &vx::MidiSettings::learnInst, INT_MIN, -1 },
        { &vx::MidiSettings::setLearnInst, &vx::MidiSettings::learnInst, 11, 10 },
        { &vx::MidiSettings::setLearnInst, &vx::MidiSettings::learnInst, 0, 0 },
    };
    for (const auto& c : cases)
    {
        (s.*c.set)(c.in);
        EXPECT_EQ((s.*c.field).load(), c.stored) << c.in;
    }
}

TEST(MidiSettings, SetNoteClampsInstrumentAndNote)
{
    vx::MidiSettings s;
    s.setNote(3, 200);
    EXPECT_EQ(s.notes[3].load(), 127);
    // Instrument -5 is clamped to index 0 and note -1 to 0; index 42 goes to the last instrument,
    // 10.
    s.setNote(-5, -1);
    EXPECT_EQ(s.notes[0].load(), 0);
    s.setNote(42, 60);
    EXPECT_EQ(s.notes[10].load(), 60);
}
