/*
 * Builds the host's parameter layout: one float per sound parameter in hostOrder, each labelled
 * and printed by its text kind, then an output choice and a mute per sound. Every ID carries
 * parameterVersion. soundParamIds lists IDs in table order, not host order, so callers index it by
 * table position.
 */
#include "PluginProcessor.h"

namespace
{
// The version hint JUCE attaches to each parameter ID.
constexpr int parameterVersion = 1;

juce::ParameterID pid(const juce::String& id)
{
    return { id, parameterVersion };
}

juce::String toString(std::string_view text)
{
    return juce::String(text.data(), text.size());
}

juce::String tuneText(float v, int)
{
    // Rounds to whole semitones and signs positives: 2.6 prints "+3 st", -1.2 prints "-1 st" and 0
    // prints "0 st".
    const int n = juce::roundToInt(v);
    return (n > 0 ? "+" : "") + juce::String(n) + " st";
}

juce::String unitText(float v, int)
{
    // A 0..1 value printed as a percent: 0.456 gives "46%".
    return juce::String(juce::roundToInt(100.0f * v)) + "%";
}

juce::String secondsText(float seconds)
{
    return juce::String(static_cast<double>(seconds), 2) + " s";
}

juce::String bassDrumDecayText(float v, int)
{
    return secondsText(vx::bassDrumDecaySeconds(v));
}

juce::String cymbalDecayText(float v, int)
{
    return secondsText(vx::cymbalDecaySeconds(v));
}

juce::String tempoText(float v, int)
{
    // One decimal, so 120 prints "120.0 BPM".
    return juce::String(static_cast<double>(v), 1) + " BPM";
}

struct TextStyle
{
    const char* label;
    juce::String (*text)(float, int);
};

// Unit is the fallback after the switch, so any kind not named prints as a percent with no label.
TextStyle styleOf(vx::TextKind kind)
{
    switch (kind)
    {
    case vx::TextKind::tune:
        return { "st", tuneText };
    case vx::TextKind::bassDrumDecay:
        return { "", bassDrumDecayText };
    case vx::TextKind::cymbalDecay:
        return { "", cymbalDecayText };
    case vx::TextKind::tempo:
        return { "BPM", tempoText };
    case vx::TextKind::unit:
        break;
    }
    return { "", unitText };
}

std::unique_ptr<juce::AudioParameterFloat> makeSoundParameter(const vx::SoundParamSpec& p)
{
    const auto style = styleOf(p.text);
    return std::make_unique<juce::AudioParameterFloat>(
        pid(toString(p.id)), toString(p.name), juce::NormalisableRange<float> { p.min, p.max, p.interval },
        p.defaultValue,
        juce::AudioParameterFloatAttributes().withLabel(style.label).withStringFromValueFunction(style.text));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VexmorAudioProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // hostOrder sets the order hosts list parameters in; table indices stay the numbering used
    // elsewhere.
    for (const auto k : vx::hostOrder)
        layout.add(makeSoundParameter(vx::soundParamTable[static_cast<std::size_t>(k)]));

    for (int s = 0; s < vx::numSounds; ++s)
    {
        const juce::String aux(vx::auxNames[s]);
        // The IDs out_N and mute_N match the ones the processor and surface build by sound number.
        // Outputs default to Main and mutes to off.
        layout.add(std::make_unique<juce::AudioParameterChoice>(pid("out_" + juce::String(s)), "Output " + aux,
                                                                juce::StringArray { "Main", "Own output" }, 0),
                   std::make_unique<juce::AudioParameterBool>(pid("mute_" + juce::String(s)), "Mute " + aux, false));
    }
    return layout;
}

const juce::StringArray& VexmorAudioProcessor::soundParamIds()
{
    // Built once on first call, in table order.
    static const juce::StringArray ids = []
    {
        juce::StringArray list;
        for (const auto& p : vx::soundParamTable)
            list.add(toString(p.id));
        return list;
    }();
    return ids;
}
