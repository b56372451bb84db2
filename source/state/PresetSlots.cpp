#include "PluginProcessor.h"

namespace
{
constexpr int programNumberDigits = 3;
} // namespace

void VexmorAudioProcessor::loadSlot(int i)
{
    initActive.store(false);
    i = juce::jlimit(0, numPrograms - 1, i);
    if (!presetBank.isUsed(i))
        loadFactoryContent(i);
    else if (const auto preset = presetBank.read(i); preset == nullptr)
        loadFactoryContent(i);
    else if (const auto* machine = preset->getChildByName("MACHINE"))
        machineFromXml(*machine, midiSettings.carry.load(), midiSettings.recallOut.load() ? 1 : 0);
    slot.store(i);
    dirty.store(false);
    notifyProgramChanged();
}

bool VexmorAudioProcessor::saveSlot(int i, const juce::String& name)
{
    initActive.store(false);
    const auto machine = machineToXml();
    const bool ok = presetBank.save(i, name.isNotEmpty() ? name : presetBank.name(i), *machine);
    if (ok)
    {
        slot.store(i);
        dirty.store(false);
        notifyProgramChanged();
    }
    return ok;
}

bool VexmorAudioProcessor::renameSlot(int i, const juce::String& name)
{
    if (name.trim().isEmpty())
        return false;
    if (presetBank.isUsed(i))
        if (const auto preset = presetBank.read(i))
        {
            const auto* machine = preset->getChildByName("MACHINE");
            return machine != nullptr && presetBank.save(i, name, *machine);
        }

    // A factory slot (or an unreadable file) keeps the factory content under its new name; the live machine passes
    // through it and comes back.
    const auto keep = machineToXml();
    const int keepSlot = slot.load();
    const bool keepDirty = dirty.load();
    loadFactoryContent(i);
    const auto factory = machineToXml();
    machineFromXml(*keep, true, -1);
    slot.store(keepSlot);
    dirty.store(keepDirty);
    return presetBank.save(i, name, *factory);
}

void VexmorAudioProcessor::factoryResetSlot(int i)
{
    // A file that stays leaves the slot as it was: nothing to reload, and no claim that the factory sound is back.
    if (!presetBank.remove(i))
    {
        control.show("RESET FAILED");
        return;
    }
    if (i == slot.load())
        loadSlot(i);
    control.show("FACTORY SOUND RESTORED");
}

void VexmorAudioProcessor::factoryResetAll()
{
    bool allRemoved = true;
    for (int i = 0; i < numPrograms; ++i)
        allRemoved = presetBank.remove(i) && allRemoved;
    loadSlot(slot.load());
    control.show(allRemoved ? "ALL SLOTS RESET" : "RESET FAILED");
}

void VexmorAudioProcessor::notifyProgramChanged()
{
    updateHostDisplay(juce::AudioProcessorListener::ChangeDetails {}.withProgramChanged(true));
}

int VexmorAudioProcessor::getNumPrograms()
{
    return numPrograms;
}

int VexmorAudioProcessor::getCurrentProgram()
{
    return slot.load();
}

void VexmorAudioProcessor::setCurrentProgram(int index)
{
    loadSlot(index);
}

const juce::String VexmorAudioProcessor::getProgramName(int index)
{
    return juce::String(index + 1).paddedLeft('0', programNumberDigits) + " " + presetBank.name(index);
}

void VexmorAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    renameSlot(index, newName);
}
