#pragma once

#include "SlotCount.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>

namespace vx
{
// The 400 preset slots on disk: which slots have a user file, what those are called, and writing them. A slot
// without a file plays the factory preset of its number. Saves, renames and resets change the bank on whatever
// thread makes them, and a host may ask for program names from a thread of its own, so the flags are atomics and
// each name is an immutable text swapped in by one atomic pointer.
class PresetBank
{
public:
    static constexpr int numSlots = numPresetSlots;
    static constexpr int maxNameLength = 24;

    // "Quillfen/Vexmor/Presets" in the user's application-data folder; on Linux that is $XDG_CONFIG_HOME when it
    // names an absolute path, else ~/.config.
    static juce::File defaultFolder();

    explicit PresetBank(juce::File folder = defaultFolder());
    ~PresetBank();
    PresetBank(const PresetBank&) = delete;
    PresetBank& operator=(const PresetBank&) = delete;

    // "slot_001.vxp" .. "slot_400.vxp" in the folder; no range check.
    juce::File fileFor(int i) const;
    // "INIT" outside 0..399, the user name of a used slot, else the factory name.
    juce::String name(int i) const;
    // Writes slot i's file under the name trimmed, cut to 24 characters and in upper case, through a temporary file
    // that replaces the old one only once it is complete. False, changing nothing, when the folder cannot be made or
    // the file cannot be written in full.
    bool save(int i, const juce::String& name, const juce::XmlElement& machine);
    // Which slots have a readable file and their names; the bank changes after this only through its own operations.
    void scan();
    // Slot i's file as a document, read afresh; null when there is none or it does not parse.
    std::unique_ptr<juce::XmlElement> read(int i) const;
    // Deletes a used slot's file and forgets its name. False when the file could not be deleted: the slot stays used.
    bool remove(int i);
    bool isUsed(int i) const;

    juce::File folder;

private:
    struct Name
    {
        juce::String text;
        Name* nextRetired = nullptr;
    };

    void setName(int i, const juce::String& text);
    // A replaced name may still be read by another thread; it is freed with the bank.
    void retire(Name* old);

    std::array<std::atomic<bool>, numSlots> used {};
    std::array<std::atomic<Name*>, numSlots> names {};
    std::atomic<Name*> retired { nullptr };
};
} // namespace vx
