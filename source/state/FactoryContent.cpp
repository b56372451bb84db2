/*
 * Loads a factory row into the live machine. Pattern memory is rewritten first. Then every sound
 * parameter except tempo and volume goes back to its default before the row's tempo and sound list
 * are set, so values from an earlier preset do not linger.
 */
#include "FactoryContent.h"
#include "FactoryLoad.h"
#include "SoundList.h"
#include "SoundParams.h"

namespace
{
// Takes a value in the parameter's own units and sets it through the normalised form the host
// works in.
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

void vx::loadFactoryContent(const MachineParts& m, int index)
{
    const auto* preset = writeFactoryPatterns(m.sequencer, index);
    auto& parameters = m.parameters;
    for (const auto& p : soundParamTable)
    {
        if (p.index == sp::tempo || p.index == sp::volume)
            continue;
        auto* parameter = parameters.getParameter(juce::String(p.id.data(), p.id.size()));
        parameter->setValueNotifyingHost(parameter->getDefaultValue());
    }
    // An index outside the table stops here, leaving blank patterns and default sounds.
    if (preset == nullptr)
        return;

    setPlainValue(*parameters.getParameter("tempo"), static_cast<float>(preset->bpm));
    applySoundList(parameters, preset->sounds);
    m.panel.selectPattern(0);
}
