#include "VexmorPanel.h"

#include "ExportChoice.h"
#include "Geometry.h"

void VexmorPanel::openMidiPanel()
{
    surface.discardQuestion();
    midiPanel = std::make_unique<MidiPanel>(surface, typeface); // replaces any page that was open
    addAndMakeVisible(*midiPanel);
    placeMidiPage();
    midiPanel->onSaveMidiFile = [panel = juce::Component::SafePointer<VexmorPanel>(this)]
    {
        if (panel != nullptr)
            panel->saveMidiFile();
    };
    showControlsForPage();
}

void VexmorPanel::openOutputsPage()
{
    openMidiPanel();
    midiPanel->showPage(true);
}

void VexmorPanel::closeMidiPanel()
{
    midiPanel.reset();
    showControlsForPage();
    repaintArea(getLocalBounds());
}

void VexmorPanel::placeMidiPage()
{
    if (midiPanel == nullptr)
        return;
    const float x = static_cast<float>(getWidth()) / vxgeo::designWidth;
    const auto& r = vxgeo::midiPage;
    midiPanel->setBounds(static_cast<int>(r.x * x), static_cast<int>(r.y * x), static_cast<int>(r.w * x),
                         static_cast<int>(r.h * x));
}

juce::File VexmorPanel::proposedMidiFile() const
{
    // The slot's name may come from a preset file: it is made a legal file name, so it names a file on the desktop
    // and no other place.
    const auto name = juce::String(surface.snapshot().presetName);
    return juce::File::getSpecialLocation(juce::File::userDesktopDirectory)
        .getChildFile(juce::File::createLegalFileName("Vexmor " + name + ".mid"));
}

void VexmorPanel::saveMidiFile()
{
    const auto proposed = proposedMidiFile();
    chooser = std::make_shared<juce::FileChooser>("Save the pattern as a MIDI file", proposed, "*.mid");
    chooser->launchAsync(juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting,
                         [panel = juce::Component::SafePointer<VexmorPanel>(this)](const juce::FileChooser& fc)
                         {
                             if (panel != nullptr && fc.getResult().getFullPathName().isNotEmpty())
                                 panel->writeMidiFile(fc.getResult());
                         });
}

void VexmorPanel::writeMidiFile(const juce::File& file)
{
    // One file cannot hold separate clips: it holds all four patterns in one.
    int choice = surface.midiPage().dragChoice;
    if (choice == vx::exportchoice::allSeparateClips)
        choice = vx::exportchoice::allOneClip;
    // Written whole or not at all: a failed write leaves the file that was there.
    const bool saved = surface.writeMidiFile(file.getFullPathName().toStdString(), choice);
    surface.show(saved ? "MIDI FILE SAVED" : "MIDI SAVE FAILED");
}
