/*
 * Keeps references to the live sequencer, panel, MIDI settings and tempo knob, and reads them
 * again through source() on every export. The referenced objects must outlive this object.
 */
#include "MachineExport.h"

#include <utility>

namespace vx
{
MachineExport::MachineExport(const Sequencer& seq, const HardwareControl& panelControl, const MidiSettings& settings,
                             const std::atomic<float>& tempoKnob, std::function<juce::String()> currentSlotName)
    : sequencer(seq), control(panelControl), midi(settings), tempo(tempoKnob), slotName(std::move(currentSlotName))
{
}

ExportSource MachineExport::source() const
{
    // The sequencer serves as the pattern memory, and the tempo knob is read once per export.
    return { sequencer, playViewOf(sequencer, control.currentTrackSlot()), midi, tempo.load() };
}

juce::MidiFile MachineExport::makeMidi(int choice) const
{
    return vx::makeMidi(source(), slotName(), choice);
}

juce::File MachineExport::writeForDrag(int choice) const
{
    return writeMidiForDrag(source(), slotName(), choice);
}

// The file is rendered at the moment of writing, with the current slot name and play state.
bool MachineExport::writeFile(const juce::File& file, int choice) const
{
    return writeMidiFile(makeMidi(choice), file);
}
} // namespace vx
