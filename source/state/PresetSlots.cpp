#include "PresetSlots.h"

#include "FactoryContent.h"
#include "MachineDocument.h"

#include <algorithm>

namespace vx
{
PresetSlots::PresetSlots(const MachineParts& machine_, PresetBank& bank_, HardwareControl& control_,
                         std::function<void()> programChanged_)
    : machine(machine_), bank(bank_), control(control_), programChanged(std::move(programChanged_))
{
}

void PresetSlots::loadSlot(int i)
{
    control.discardQuestion();
    initActive.store(false);
    i = std::clamp(i, 0, numSlots - 1);
    const auto& midi = machine.midiSettings;
    if (!bank.isUsed(i))
        loadFactoryContent(machine, i);
    else if (const auto preset = bank.read(i); preset == nullptr)
        loadFactoryContent(machine, i);
    else if (const auto* document = preset->getChildByName("MACHINE"))
        machineFromXml(machine, *document, midi.carry.load(), midi.recallOut.load() ? 1 : 0);
    slot.store(i);
    dirty.store(false);
    programChanged();
}

bool PresetSlots::saveSlot(int i, const juce::String& name)
{
    initActive.store(false);
    const auto document = machineToXml(machine);
    const bool ok = bank.save(i, name.isNotEmpty() ? name : bank.name(i), *document);
    if (ok)
    {
        slot.store(i);
        dirty.store(false);
        programChanged();
    }
    return ok;
}

bool PresetSlots::saveToSlot(int i)
{
    return saveSlot(i, {}); // an empty name keeps the slot's present one
}

bool PresetSlots::renameSlot(int i, const juce::String& name)
{
    if (name.trim().isEmpty())
        return false;
    if (bank.isUsed(i))
        if (const auto preset = bank.read(i))
        {
            const auto* document = preset->getChildByName("MACHINE");
            return document != nullptr && bank.save(i, name, *document);
        }

    // A factory slot (or an unreadable file) keeps the factory content under its new name; the live machine passes
    // through it and comes back.
    const auto keep = machineToXml(machine);
    const int keepSlot = slot.load();
    const bool keepDirty = dirty.load();
    loadFactoryContent(machine, i);
    const auto factory = machineToXml(machine);
    machineFromXml(machine, *keep, true, -1);
    slot.store(keepSlot);
    dirty.store(keepDirty);
    return bank.save(i, name, *factory);
}

void PresetSlots::factoryResetSlot(int i)
{
    // A file that stays leaves the slot as it was: nothing to reload, and no claim that the factory sound is back.
    if (!bank.remove(i))
    {
        control.show("RESET FAILED");
        return;
    }
    if (i == slot.load())
        loadSlot(i);
    control.show("FACTORY SOUND RESTORED");
}

void PresetSlots::factoryResetAll()
{
    bool allRemoved = true;
    for (int i = 0; i < numSlots; ++i)
        allRemoved = bank.remove(i) && allRemoved;
    loadSlot(slot.load());
    control.show(allRemoved ? "ALL SLOTS RESET" : "RESET FAILED");
}

bool PresetSlots::toggleMidiOut()
{
    auto& out = machine.midiSettings.out;
    const bool on = !out.load();
    out = on;
    return on;
}
} // namespace vx
