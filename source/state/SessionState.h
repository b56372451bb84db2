#pragma once

#include "MachineParts.h"
#include "PresetSlots.h"

#include <atomic>

namespace vx
{
// What the host keeps with its session: the "VexmorState" document around the machine, with the current slot, the
// edited flag, the editor's scale and the panel's mode and selections, in the framework's binary XML block.
class SessionState
{
public:
    static constexpr int minEditorScale = 40;
    static constexpr int maxEditorScale = 150;
    static constexpr int defaultEditorScale = 75;

    SessionState(const MachineParts& machine, PresetSlots& slots) noexcept;

    void save(juce::MemoryBlock& destData) const;
    // A block that is not a "VexmorState" document changes nothing and gives false; every value read is clamped into
    // its range.
    bool restore(const void* data, int sizeInBytes);

    // The editor's size in percent, 40..150.
    std::atomic<int> editorScale { defaultEditorScale };

private:
    MachineParts machine;
    PresetSlots& slots;
};
} // namespace vx
