#pragma once

#include <juce_core/juce_core.h>

// Points the preset bank of processors built while it lives at a fresh empty folder, so that tests never read or
// write the user's own presets; the folder goes when the scope ends.
class PresetFolder
{
public:
    PresetFolder();
    ~PresetFolder();
    PresetFolder(const PresetFolder&) = delete;
    PresetFolder& operator=(const PresetFolder&) = delete;

    // The folder the bank uses: "Quillfen/Vexmor/Presets" under the temporary configuration folder.
    juce::File presets() const;

private:
    juce::File config;
    juce::String previous;
    bool hadPrevious;
};
