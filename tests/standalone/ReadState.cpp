// Prints what the standalone app saved of its machine in ~/.config/Vexmor.settings, and the current slot's name in
// the preset folder, one "key value" line each, so that a test can check what a session left behind.
#include "ProcessorAccess.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::PropertiesFile::Options options;
    options.applicationName = "Vexmor";
    options.filenameSuffix = ".settings";
    options.folderName = "~/.config";
    juce::PropertiesFile settings(options);
    juce::MemoryBlock state;
    if (!state.fromBase64Encoding(settings.getValue("filterState")) || state.isEmpty())
    {
        std::cerr << "standalone_state: no saved machine in " << settings.getFile().getFullPathName() << "\n";
        return 1;
    }
    VexmorAudioProcessor processor;
    processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));

    const auto& control = instanceOf(processor).control();
    const int slot = instanceOf(processor).slots().slot.load();
    std::cout << "slot " << slot + 1 << "\n"
              << "name " << instanceOf(processor).presetBank().name(slot) << "\n"
              << "mode " << vx::modeName(control.mode()) << "\n"
              << "bd_steps " << instanceOf(processor).sequencer().patterns[0].rows[0].load() << "\n"
              << "bd_steps_1-03 " << instanceOf(processor).sequencer().patterns[2].rows[0].load() << "\n"
              << "tempo " << instanceOf(processor).parameters.getRawParameterValue("tempo")->load() << "\n"
              << "bd_level " << instanceOf(processor).parameters.getParameter("bd_level")->getValue() << "\n"
              << "bd_level_default " << instanceOf(processor).parameters.getParameter("bd_level")->getDefaultValue()
              << "\n"
              << "midi_out " << instanceOf(processor).midiSettings().out.load() << "\n";
    // What a fresh app starts from.
    const VexmorAudioProcessor fresh;
    std::cout << "bd_level_fresh " << instanceOf(fresh).parameters.getParameter("bd_level")->getValue() << "\n"
              << "tempo_fresh " << instanceOf(fresh).parameters.getRawParameterValue("tempo")->load() << "\n";
    return 0;
}
