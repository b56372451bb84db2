#include "PluginLoader.h"

std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const juce::String& bundlePath, double sampleRate, int blockSize,
                                                      juce::String& error)
{
    const juce::File bundle = juce::File::getCurrentWorkingDirectory().getChildFile(bundlePath);
    if (!bundle.exists())
    {
        error = "no plug-in bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.isEmpty())
    {
        error = "not a loadable VST3 bundle: " + bundle.getFullPathName();
        return nullptr;
    }

    juce::String message;
    auto instance = format.createInstanceFromDescription(*found[0], sampleRate, blockSize, message);
    if (instance == nullptr)
        error = "the plug-in could not be created: " + (message.isEmpty() ? juce::String("unknown reason") : message);
    return instance;
}
