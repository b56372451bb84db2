#include "PluginProcessor.h"

#include <cmath>

namespace
{
constexpr int parameterVersion = 1;
constexpr float tuneRange = 24.0f;
constexpr float tempoMin = 37.0f;
constexpr float tempoMax = 290.0f;
constexpr float tempoStep = 0.1f;

juce::ParameterID pid(const juce::String& id)
{
    return { id, parameterVersion };
}

juce::String tuneText(float v, int)
{
    const int n = juce::roundToInt(v);
    return (n > 0 ? "+" : "") + juce::String(n) + " st";
}

juce::String unitText(float v, int)
{
    return juce::String(juce::roundToInt(100.0f * v)) + "%";
}

juce::String secondsText(float seconds)
{
    return juce::String(static_cast<double>(seconds), 2) + " s";
}

// The knob's own description of the bass drum's decay; the voice has its own mapping.
juce::String bassDrumDecayText(float v, int)
{
    return secondsText(0.09f * std::pow(66.666664f, std::pow(v, 1.25f)));
}

juce::String cymbalDecayText(float v, int)
{
    return secondsText(5.7f * v * v + 0.3f);
}

juce::String tempoText(float v, int)
{
    return juce::String(static_cast<double>(v), 1) + " BPM";
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat(const juce::String& id, const juce::String& name,
                                                     juce::NormalisableRange<float> range, float defaultValue,
                                                     const juce::String& label,
                                                     std::function<juce::String(float, int)> text)
{
    return std::make_unique<juce::AudioParameterFloat>(
        pid(id), name, range, defaultValue,
        juce::AudioParameterFloatAttributes().withLabel(label).withStringFromValueFunction(std::move(text)));
}

std::unique_ptr<juce::AudioParameterFloat> tune(const juce::String& id, const juce::String& name)
{
    return makeFloat(id, name, { -tuneRange, tuneRange, 1.0f }, 0.0f, "st", tuneText);
}

std::unique_ptr<juce::AudioParameterFloat> unit(const juce::String& id, const juce::String& name, float defaultValue)
{
    return makeFloat(id, name, { 0.0f, 1.0f }, defaultValue, {}, unitText);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VexmorAudioProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add(tune("bd_tune", "Bass Drum Tune"), unit("bd_level", "Bass Drum Level", 0.75f),
               unit("bd_attack", "Bass Drum Attack", 0.5f),
               makeFloat("bd_decay", "Bass Drum Decay", { 0.0f, 1.0f }, 0.45f, {}, bassDrumDecayText));
    layout.add(tune("sd_tune", "Snare Drum Tune"), unit("sd_level", "Snare Drum Level", 0.75f),
               unit("sd_decay", "Snare Drum Decay", 0.5f), unit("sd_snappy", "Snare Drum Snappy", 0.5f));
    layout.add(tune("lt_tune", "Low Tom Tune"), unit("lt_level", "Low Tom Level", 0.75f),
               unit("lt_decay", "Low Tom Decay", 0.5f));
    layout.add(tune("mt_tune", "Mid Tom Tune"), unit("mt_level", "Mid Tom Level", 0.75f),
               unit("mt_decay", "Mid Tom Decay", 0.5f));
    layout.add(tune("ht_tune", "Hi Tom Tune"), unit("ht_level", "Hi Tom Level", 0.75f),
               unit("ht_decay", "Hi Tom Decay", 0.5f));
    layout.add(unit("rs_level", "Rim Shot Level", 0.7f), unit("cp_level", "Hand Clap Level", 0.7f),
               tune("rs_tune", "Rim Shot Tune"), tune("cp_tune", "Hand Clap Tune"));
    layout.add(tune("hh_tune", "Hi-Hat Tune"), unit("hh_level", "Hi-Hat Level", 0.7f),
               unit("ch_decay", "Closed Hi-Hat Decay", 0.4f), unit("oh_decay", "Open Hi-Hat Decay", 0.5f));
    layout.add(unit("cc_level", "Crash Level", 0.65f), unit("rc_level", "Ride Level", 0.65f),
               tune("cc_tune", "Crash Tune"), tune("rc_tune", "Ride Tune"),
               makeFloat("cc_decay", "Crash Decay", { 0.0f, 1.0f }, 0.6f, {}, cymbalDecayText),
               makeFloat("rc_decay", "Ride Decay", { 0.0f, 1.0f }, 0.6f, {}, cymbalDecayText));
    layout.add(unit("total_accent", "Total Accent", 0.5f),
               makeFloat("tempo", "Tempo", { tempoMin, tempoMax, tempoStep }, 120.0f, "BPM", tempoText),
               unit("volume", "Volume", 0.7f));

    for (int s = 0; s < vx::numSounds; ++s)
    {
        const juce::String aux(vx::auxNames[s]);
        layout.add(std::make_unique<juce::AudioParameterChoice>(pid("out_" + juce::String(s)), "Output " + aux,
                                                                juce::StringArray { "Main", "Own output" }, 0),
                   std::make_unique<juce::AudioParameterBool>(pid("mute_" + juce::String(s)), "Mute " + aux, false));
    }
    return layout;
}

const juce::StringArray& VexmorAudioProcessor::soundParamIds()
{
    static const juce::StringArray ids {
        "bd_tune",  "bd_level", "bd_attack",    "bd_decay", "sd_tune",  "sd_level", "sd_decay", "sd_snappy", "lt_tune",
        "lt_level", "lt_decay", "mt_tune",      "mt_level", "mt_decay", "ht_tune",  "ht_level", "ht_decay",  "rs_level",
        "cp_level", "rs_tune",  "cp_tune",      "hh_tune",  "hh_level", "ch_decay", "oh_decay", "cc_level",  "rc_level",
        "cc_tune",  "rc_tune",  "total_accent", "tempo",    "volume",   "cc_decay", "rc_decay",
    };
    return ids;
}
