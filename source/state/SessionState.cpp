/*
 * Turns the session into a "VexmorState" XML document inside the framework's binary block, and
 * restores it. save reads the panel through PanelSync::fields, so it can run off the message
 * thread. restore parses the block and loads the machine from its MACHINE child. It then stores
 * the slot, the dirty flag, the editor scale and the panel fields, each one clamped. The panel
 * fields pass through PanelSync::set, which posts them to the hand-over when called off the
 * message thread. The sequencer's flags are stored directly.
 */
#include "SessionState.h"

#include "DocumentParser.h"
#include "MachineDocument.h"
#include "XmlValues.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int stateVersion = 1;
} // namespace

namespace vx
{
SessionState::SessionState(const MachineParts& machine_, PresetSlots& slots_) noexcept
    : machine(machine_), slots(slots_)
{
}

void SessionState::save(juce::MemoryBlock& destData) const
{
    const auto panel = machine.panel.fields();
    juce::XmlElement state("VexmorState");
    state.setAttribute("stateVersion", stateVersion);
    state.setAttribute("slot", slots.slot.load());
    state.setAttribute("dirty", slots.dirty.load() ? 1 : 0);
    state.setAttribute("editorScale", editorScale.load());
    state.setAttribute("mode", panel.mode);
    state.setAttribute("track", panel.track);
    state.setAttribute("inst", panel.inst);
    state.setAttribute("tempoDisplay", panel.tempoDisplay ? 1 : 0);
    state.addChildElement(machineToXml(machine).release());
    juce::AudioProcessor::copyXmlToBinary(state, destData);
}

bool SessionState::restore(const void* data, int sizeInBytes)
{
    const auto state = document::parseBinary(data, sizeInBytes);
    if (state == nullptr || !state->getTagName().equalsIgnoreCase("VexmorState"))
        return false;

    machine.panel.discardQuestion();
    // A state without a MACHINE child leaves the machine as it is but still restores every other
    // value.
    if (const auto* document = state->getChildByName("MACHINE"))
        machineFromXml(machine, *document, true, -1);

    using xml::intAttribute;
    slots.slot.store(intAttribute(*state, "slot", 0, 0, PresetSlots::numSlots - 1));
    slots.dirty.store(state->getBoolAttribute("dirty", false));
    // A missing attribute keeps the default of 75; a stored value is clamped to 40..150.
    editorScale.store(intAttribute(*state, "editorScale", defaultEditorScale, minEditorScale, maxEditorScale));

    PanelHandOver::Fields panel;
    panel.track = intAttribute(*state, "track", 0, 0, tracksPerBank - 1);
    panel.inst = intAttribute(*state, "inst", 0, 0, accentRow);
    panel.tempoDisplay = state->getBoolAttribute("tempoDisplay", true);
    // The mode goes straight into the panel, without what switching modes on the panel does; the sequencer's flags
    // follow the value as stored.
    const int mode = intAttribute(*state, "mode", 0, INT_MIN, INT_MAX);
    panel.mode = std::clamp(mode, 0, numModes - 1);
    machine.panel.set(panel, PanelHandOver::panel);
    auto& sequencer = machine.sequencer;
    // Any stored mode above tapWrite, even one beyond numModes, counts as track mode.
    sequencer.trackMode.store(mode > static_cast<int>(Mode::tapWrite));
    sequencer.tapWrite.store(mode == static_cast<int>(Mode::tapWrite));
    // The bank comes from fields(). On the message thread that is the live bank unless a selection
    // still waits in the hand-over; on a host thread it is the hand-over's newest copy. The track
    // is the one just restored.
    sequencer.currentTrack.store(machine.panel.fields().bank * tracksPerBank + panel.track);
    return true;
}
} // namespace vx
