/*
 * Writes a slot's MIDI files one choice at a time through vx::writeMidiForDrag, adding each to
 * written; the first choice that yields no file ends the loop with an error naming the path it
 * would have had.
 */
#include "MidiPack.h"

#include "MidiExport.h"

juce::Result writeMidiPack(const vx::ExportSource& source, const juce::String& slotName,
                           const std::vector<int>& choices, const juce::File& folder, juce::Array<juce::File>& written)
{
    for (const int choice : choices)
    {
        const auto file = vx::writeMidiForDrag(source, slotName, choice, folder);
        if (file == juce::File())
            return juce::Result::fail("cannot write " +
                                      folder.getChildFile(vx::midiFileName(slotName, choice)).getFullPathName());
        written.add(file);
    }
    return juce::Result::ok();
}
