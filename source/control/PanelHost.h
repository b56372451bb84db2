#pragma once

#include "SlotCount.h"

namespace vx
{
// What the front panel reaches outside the sequencer: the preset slots, the flag that says the machine was edited
// since its last load or save, and the MIDI output switch. The processor implements it; the panel calls it on the
// message thread only.
class PanelHost
{
public:
    static constexpr int numSlots = numPresetSlots;

    virtual ~PanelHost() = default;

    // The preset slot 0..399 loaded or saved last.
    virtual int currentSlot() const = 0;
    // Makes slot (0..399) the current one and loads its content.
    virtual void loadSlot(int slot) = 0;
    // Stores the live machine in slot under the name the slot has now; false when the preset cannot be written.
    virtual bool saveToSlot(int slot) = 0;
    // Sets the edited flag.
    virtual void markDirty() = 0;
    // Flips EXT INST's MIDI output switch and returns it as it is after the flip.
    virtual bool toggleMidiOut() = 0;

protected:
    PanelHost() = default;
    PanelHost(const PanelHost&) = default;
    PanelHost& operator=(const PanelHost&) = default;
};
} // namespace vx
