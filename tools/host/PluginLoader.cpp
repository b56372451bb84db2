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

    // LV2 plug-ins are found by URI once their bundle's folder has been scanned. The framework scans the user's and
    // the system's LV2 folders as well: the plug-in is the one this bundle's manifest names.
    const bool lv2 = bundle.hasFileExtension("lv2");
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::OwnedArray<juce::PluginDescription> found;
    if (lv2)
    {
        format = std::make_unique<juce::LV2PluginFormat>();
        const auto uris = format->searchPathsForPlugins(
            juce::FileSearchPath(bundle.getParentDirectory().getFullPathName()), false, false);
        const auto manifest = bundle.getChildFile("manifest.ttl").loadFileAsString();
        for (const auto& uri : uris)
            if (manifest.contains("<" + uri + ">"))
                format->findAllTypesForFile(found, uri);
    }
    else
    {
        format = std::make_unique<juce::VST3PluginFormat>();
#if JUCE_WINDOWS
        // On Windows the framework loads the module's DLL itself, which a bundle keeps under its architecture's
        // folder; a host is handed the bundle, as on Linux, or that DLL.
        const auto module = bundle.isDirectory()
                                ? bundle.getChildFile("Contents/x86_64-win").getChildFile(bundle.getFileName())
                                : bundle;
        format->findAllTypesForFile(found, module.getFullPathName());
#else
        format->findAllTypesForFile(found, bundle.getFullPathName());
#endif
    }
    if (found.isEmpty())
    {
        error = juce::String("not a loadable ") + (lv2 ? "LV2" : "VST3") + " bundle: " + bundle.getFullPathName();
        return nullptr;
    }

    juce::String message;
    auto instance = format->createInstanceFromDescription(*found[0], sampleRate, blockSize, message);
    if (instance == nullptr)
        error = "the plug-in could not be created: " + (message.isEmpty() ? juce::String("unknown reason") : message);
    return instance;
}
