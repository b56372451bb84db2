#include "PluginProcessor.h"

#include "DocumentParser.h"
#include "XmlValues.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int stateVersion = 1;
constexpr int minEditorScale = 40;
constexpr int maxEditorScale = 150;
constexpr int defaultEditorScale = 75;
} // namespace

void VexmorAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto panel = panelFields();
    juce::XmlElement state("VexmorState");
    state.setAttribute("stateVersion", stateVersion);
    state.setAttribute("slot", slot.load());
    state.setAttribute("dirty", dirty.load() ? 1 : 0);
    state.setAttribute("editorScale", editorScale.load());
    state.setAttribute("mode", panel.mode);
    state.setAttribute("track", panel.track);
    state.setAttribute("inst", panel.inst);
    state.setAttribute("tempoDisplay", panel.tempoDisplay ? 1 : 0);
    state.addChildElement(machineToXml().release());
    copyXmlToBinary(state, destData);
}

void VexmorAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto state = vx::document::parseBinary(data, sizeInBytes);
    if (state == nullptr || !state->getTagName().equalsIgnoreCase("VexmorState"))
        return;

    if (const auto* machine = state->getChildByName("MACHINE"))
        machineFromXml(*machine, true, -1);

    using vx::xml::intAttribute;
    slot.store(intAttribute(*state, "slot", 0, 0, numPrograms - 1));
    dirty.store(state->getBoolAttribute("dirty", false));
    editorScale.store(intAttribute(*state, "editorScale", defaultEditorScale, minEditorScale, maxEditorScale));

    vx::PanelHandOver::Fields panel;
    panel.track = intAttribute(*state, "track", 0, 0, vx::tracksPerBank - 1);
    panel.inst = intAttribute(*state, "inst", 0, 0, vx::accentRow);
    panel.tempoDisplay = state->getBoolAttribute("tempoDisplay", true);
    // The mode goes straight into the panel, without what switching modes on the panel does; the sequencer's flags
    // follow the value as stored.
    const int mode = intAttribute(*state, "mode", 0, INT_MIN, INT_MAX);
    panel.mode = std::clamp(mode, 0, vx::numModes - 1);
    setPanel(panel, vx::PanelHandOver::panel);
    sequencer.trackMode.store(mode > static_cast<int>(vx::Mode::tapWrite));
    sequencer.tapWrite.store(mode == static_cast<int>(vx::Mode::tapWrite));
    sequencer.currentTrack.store(panelFields().bank * vx::tracksPerBank + panel.track);
}
