/*
 * Sets the default MIDI settings and defines the setters. Each setter stores its argument clamped
 * to the field's range.
 */
#include "MidiSettings.h"

#include <algorithm>

namespace vx
{
MidiSettings::MidiSettings() noexcept
{
    // notes has no initial values in its declaration, so the constructor fills it from
    // defaultNotes.
    resetNotes();
}

void MidiSettings::resetNotes() noexcept
{
    for (int i = 0; i < numInstruments; ++i)
        notes[i].store(defaultNotes[i]);
}

void MidiSettings::setRx(int channel) noexcept
{
    // The lower bound is omni, so 0 or any negative channel means receive on every channel; 20
    // becomes 16.
    rx.store(std::clamp(channel, omni, maxChannel));
}

void MidiSettings::setTx(int channel) noexcept
{
    tx.store(std::clamp(channel, minChannel, maxChannel));
}

void MidiSettings::setNote(int instrument, int note) noexcept
{
    notes[std::clamp(instrument, 0, numInstruments - 1)].store(std::clamp(note, 0, maxNote));
}

void MidiSettings::setAccVel(int velocity) noexcept
{
    accVel.store(std::clamp(velocity, minAccVel, maxAccVel));
}

void MidiSettings::setDrag2(int choice) noexcept
{
    drag2.store(std::clamp(choice, 0, numExportChoices - 1));
}

void MidiSettings::setLearnInst(int instrument) noexcept
{
    // The lower bound is noLearn, so any negative instrument disarms learning.
    learnInst.store(std::clamp(instrument, noLearn, numInstruments - 1));
}
} // namespace vx
