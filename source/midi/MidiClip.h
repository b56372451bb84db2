#pragma once

#include "ExportChoice.h"
#include "MidiSettings.h"
#include "PatternMemory.h"

#include <vector>

namespace vx
{
// The machine's patterns as the notes of a MIDI clip, with times in ticks of a Standard MIDI File.
inline constexpr int ticksPerQuarter = 960;

struct ClipNote
{
    int on = 0;  // tick of the note-on
    int off = 0; // tick of its note-off, always after on
    int note = 0;
    int velocity = 0;
};

struct MidiClip
{
    int channel = 1; // 1..16
    int microsPerQuarter = 0;
    int length = 0;              // ticks; the last pattern's end, rounded up to a whole quarter note
    std::vector<ClipNote> notes; // by note-on time, hits of one step in instrument order
};

// What an export reads of the machine.
struct ExportSource
{
    const PatternMemory& memory;
    PlayView play;
    const MidiSettings& midi;
    double tempo = 120.0; // the tempo knob in BPM
};

// The tempo of a clip: 60 000 000 / tempo microseconds per quarter, the tempo limited to the knob's 37..290 BPM.
int microsPerQuarter(double tempo) noexcept;

// The patterns of an export choice one after the other, each taking its length rounded up to whole quarter notes.
// A step lasts a quarter note divided by its scale's steps per quarter; odd steps move late by the shuffle, 5.5 % of
// a step per unit; every hit of a step plays at velocity 127 when strong or accented, else 90, on its instrument's
// note, for 0.9 of a step. Flams play without their grace notes.
// A note is cut short where the same note starts again and at the end of the clip, so that a shuffled step never
// cuts off the next hit of its note and no note outlasts the clip; two hits of one note at the same tick make one
// note at the higher velocity.
MidiClip renderClip(const ExportSource& source, int choice);
} // namespace vx
