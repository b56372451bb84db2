#include "FactoryContent.h"
#include "FactoryGrid.h"
#include "FactoryPresets.h"
#include "PluginProcessor.h"
#include "SoundList.h"

namespace
{
// The factory track of bank I: the main beat three times, the variation, three more, then the fill.
constexpr std::array<std::uint8_t, 8> trk { 0, 0, 0, 16, 0, 0, 0, 32 };
constexpr int factoryTrackSlot = 0;

void setPlainValue(juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
}
} // namespace

void vx::applySoundList(juce::AudioProcessorValueTreeState& parameters, std::string_view sounds)
{
    for (const auto& setting : parseSoundList(sounds))
        if (auto* parameter = parameters.getParameter(juce::String(setting.id.data(), setting.id.size())))
            setPlainValue(*parameter, setting.value);
}

void VexmorAudioProcessor::loadFactoryContent(int index)
{
    for (int p = 0; p < vx::numPatterns; ++p)
        sequencer.clearPattern(p);
    for (int t = 0; t < vx::numTracks; ++t)
        sequencer.clearTrack(t);
    for (const auto& id : soundParamIds())
    {
        if (id == "tempo" || id == "volume")
            continue;
        auto* parameter = parameters.getParameter(id);
        parameter->setValueNotifyingHost(parameter->getDefaultValue());
    }
    if (index < 0 || index >= vx::numFactoryPresets)
        return;

    const auto& preset = vx::factoryPresets[static_cast<std::size_t>(index)];
    for (int k = 0; k < vx::factoryPatternsPerPreset; ++k)
        vx::writeFactoryGrid(sequencer.patterns[static_cast<std::size_t>(k * vx::patternsPerGroup)],
                             preset.grids[static_cast<std::size_t>(k)], preset.shuffle);

    auto& track = sequencer.tracks[factoryTrackSlot];
    for (std::size_t m = 0; m < trk.size(); ++m)
        track.measures[m] = trk[m];
    track.length = static_cast<std::int32_t>(trk.size());

    setPlainValue(*parameters.getParameter("tempo"), static_cast<float>(preset.bpm));
    vx::applySoundList(parameters, preset.sounds);

    sequencer.chainStart = 0;
    sequencer.chainEnd = 0;
    selectPanelPattern(0);
}
