/*
 * Builds and writes the MIDI files. makeMidi renders a clip and lays its notes into a single-track
 * sequence. writeMidiFile serialises to memory before writing to disk. writeMidiForDrag combines
 * the two under a file name built by slotFileName.
 */
#include "MidiExport.h"

#include "WholeFile.h"

namespace vx
{
namespace
{
constexpr int trackNameMeta = 0x03;
constexpr int standardFileFormat = 1;
// Starts both the file names and the track name.
const char* const namePrefix = "Vexmor ";
} // namespace

juce::File midiDragFolder()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Vexmor MIDI");
}

juce::String slotFileName(const juce::String& slotName, const juce::String& what)
{
    // createLegalFileName removes characters a file name may not hold, path separators among them.
    return juce::File::createLegalFileName(namePrefix + slotName + " " + what);
}

juce::String midiFileName(const juce::String& slotName, int choice)
{
    return slotFileName(slotName, dragName(choice)) + ".mid";
}

juce::MidiFile makeMidi(const ExportSource& source, const juce::String& slotName, int choice)
{
    const MidiClip clip = renderClip(source, choice);
    juce::MidiMessageSequence track;
    // The name and tempo events sit at tick 0, ahead of every note.
    track.addEvent(juce::MidiMessage::textMetaEvent(trackNameMeta, namePrefix + slotName), 0.0);
    track.addEvent(juce::MidiMessage::tempoMetaEvent(clip.microsPerQuarter), 0.0);
    for (const ClipNote& n : clip.notes)
    {
        // Timestamps are clip ticks, which the file reads at 960 per quarter note.
        track.addEvent(juce::MidiMessage::noteOn(clip.channel, n.note, static_cast<juce::uint8>(n.velocity)), n.on);
        track.addEvent(juce::MidiMessage::noteOff(clip.channel, n.note, static_cast<juce::uint8>(0)), n.off);
    }
    // Links each note-on to its note-off within the sequence.
    track.updateMatchedPairs();
    // The end of the track is added after pairing, at the clip length. tidy has already capped
    // every note-off at that length.
    track.addEvent(juce::MidiMessage::endOfTrack(), clip.length);

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);
    return midi;
}

bool writeMidiFile(const juce::MidiFile& midi, const juce::File& target)
{
    juce::MemoryOutputStream bytes;
    // Serialising into memory first means a failed serialisation touches no file.
    return midi.writeTo(bytes, standardFileFormat) && writeWholeFile(target, bytes.getData(), bytes.getDataSize());
}

juce::File writeMidiForDrag(const ExportSource& source, const juce::String& slotName, int choice,
                            const juce::File& folder)
{
    const juce::File target = folder.getChildFile(midiFileName(slotName, choice));
    // A folder that cannot be made, or a write that fails, gives an empty File.
    if (!folder.createDirectory() || !writeMidiFile(makeMidi(source, slotName, choice), target))
        return {};
    return target;
}
} // namespace vx
