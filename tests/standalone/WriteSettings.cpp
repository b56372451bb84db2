// Writes the standalone app's settings file (~/.config/Vexmor.settings) holding a machine whose window scale is the
// argument, so that a test can open the app at a stored scale.
#include "ProcessorAccess.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: standalone_settings SCALE\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    VexmorAudioProcessor processor;
    instanceOf(processor).session().editorScale.store(juce::String(argv[1]).getIntValue());
    juce::MemoryBlock state;
    processor.getStateInformation(state);

    // The same options as the standalone app's own.
    juce::PropertiesFile::Options options;
    options.applicationName = "Vexmor";
    options.filenameSuffix = ".settings";
    options.folderName = "~/.config";
    juce::PropertiesFile settings(options);
    settings.setValue("filterState", state.toBase64Encoding());
    if (!settings.save())
    {
        std::cerr << "standalone_settings: cannot write " << settings.getFile().getFullPathName() << "\n";
        return 1;
    }
    std::cout << settings.getFile().getFullPathName() << "\n";
    return 0;
}
