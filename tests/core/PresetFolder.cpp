/*
 * Points XDG_CONFIG_HOME at a fresh temporary folder while the object lives. Afterwards it
 * restores the earlier value, or removes the variable if none was set, and deletes the folder.
 */
#include "PresetFolder.h"

#include <cstdlib>

namespace
{
constexpr const char* configVariable = "XDG_CONFIG_HOME";
}

PresetFolder::PresetFolder()
    : config(juce::File::createTempFile("vexmor-config")), hadPrevious(std::getenv(configVariable) != nullptr)
{
    if (hadPrevious)
        previous = std::getenv(configVariable);
    config.createDirectory();
    setenv(configVariable, config.getFullPathName().toRawUTF8(), 1);
}

PresetFolder::~PresetFolder()
{
    if (hadPrevious)
        setenv(configVariable, previous.toRawUTF8(), 1);
    else
        unsetenv(configVariable);
    config.deleteRecursively();
}

juce::File PresetFolder::presets() const
{
    return config.getChildFile("Quillfen/Vexmor/Presets");
}
