#pragma once

#include "HardwareControl.h"
#include "MidiExport.h"
#include "Sequencer.h"

#include <atomic>
#include <functional>

namespace vx
{
// The running machine's patterns as MIDI files, as the panel exports them: read as the machine plays now (patterns,
// play state, the panel's track, the MIDI settings, the tempo knob) and named for the current slot. Message thread.
class MachineExport
{
public:
    MachineExport(const Sequencer& sequencer, const HardwareControl& control, const MidiSettings& midi,
                  const std::atomic<float>& tempo, std::function<juce::String()> slotName);

    ExportSource source() const;
    juce::MidiFile makeMidi(int choice) const;
    // Into the drag folder under the choice's file name; an empty file when it could not be written.
    juce::File writeForDrag(int choice) const;
    // Into a file the user chose, whole or not at all.
    bool writeFile(const juce::File& file, int choice) const;

private:
    const Sequencer& sequencer;
    const HardwareControl& control;
    const MidiSettings& midi;
    const std::atomic<float>& tempo;
    std::function<juce::String()> slotName;
};
} // namespace vx
