#pragma once

#include "HardwareControl.h"
#include "MachineParts.h"
#include "PanelHost.h"
#include "PresetBank.h"

#include <atomic>
#include <functional>

namespace vx
{
// The preset slots 0..399 as the machine uses them: which one is current, whether the machine was edited since it
// was loaded or saved, and loading, saving, renaming and resetting slots. A slot without a user file plays its
// factory preset. Each operation runs on the thread that calls it; the panel's own fields reach the message thread
// through the panel's hand-over. This is also what the front panel's keys reach outside the sequencer.
class PresetSlots : public PanelHost
{
public:
    // programChanged tells the host that the current program changed.
    PresetSlots(const MachineParts& machine, PresetBank& bank, HardwareControl& control,
                std::function<void()> programChanged);

    // Makes slot i (clamped to 0..399) current and loads its content; not dirty afterwards.
    void loadSlot(int i) override;
    // Stores the live machine in slot i, under name or, when name is empty, the slot's present name.
    bool saveSlot(int i, const juce::String& name);
    // Renames slot i; a factory slot keeps its factory content under the new name. False for a blank name or when
    // the file cannot be written.
    bool renameSlot(int i, const juce::String& name);
    void factoryResetSlot(int i);
    void factoryResetAll();

    int currentSlot() const override { return slot.load(); }
    bool saveToSlot(int i) override;
    void markDirty() override { dirty = true; }
    bool toggleMidiOut() override;

    std::atomic<int> slot { 0 };
    std::atomic<bool> dirty { false };
    // The machine was blanked by the preset menu's INIT command; the screen then names it "INIT".
    std::atomic<bool> initActive { false };

private:
    MachineParts machine;
    PresetBank& bank;
    HardwareControl& control;
    std::function<void()> programChanged;
};
} // namespace vx
