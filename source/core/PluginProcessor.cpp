#include "PluginProcessor.h"
#include "PluginEditor.h"

namespace
{
bool isMonoOrStereo(const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}
} // namespace

juce::AudioProcessor::BusesProperties VexmorAudioProcessor::makeBuses()
{
    auto buses = BusesProperties().withOutput("Main", juce::AudioChannelSet::stereo(), true);
    for (int s = 0; s < vx::numSounds; ++s)
        buses = buses.withOutput(vx::auxNames[s], juce::AudioChannelSet::stereo(), true);
    return buses;
}

VexmorAudioProcessor::VexmorAudioProcessor()
    : juce::AudioProcessor(makeBuses()), parameters(*this, nullptr, "Vexmor", createLayout())
{
    const auto& ids = soundParamIds();
    for (int k = 0; k < numSoundParams; ++k)
        soundParams[static_cast<size_t>(k)] = parameters.getRawParameterValue(ids[k]);
    for (int s = 0; s < vx::numSounds; ++s)
    {
        outParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("out_" + juce::String(s));
        muteParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("mute_" + juce::String(s));
    }
    dirty = false;
    startTimer(timerIntervalMs);
}

VexmorAudioProcessor::~VexmorAudioProcessor()
{
    stopTimer();
}

const juce::String VexmorAudioProcessor::getName() const
{
    return "Vexmor";
}

void VexmorAudioProcessor::prepareToPlay(double, int) {}

void VexmorAudioProcessor::releaseResources() {}

void VexmorAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    if (!buffer.hasBeenCleared())
        buffer.clear();
    midi.clear();
}

double VexmorAudioProcessor::getTailLengthSeconds() const
{
    return tailSeconds;
}

bool VexmorAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VexmorAudioProcessor::producesMidi() const
{
    return true;
}

juce::AudioProcessorEditor* VexmorAudioProcessor::createEditor()
{
    return new VexmorAudioProcessorEditor(*this);
}

bool VexmorAudioProcessor::hasEditor() const
{
    return true;
}

int VexmorAudioProcessor::getNumPrograms()
{
    return numPrograms;
}

int VexmorAudioProcessor::getCurrentProgram()
{
    return slot.load();
}

void VexmorAudioProcessor::setCurrentProgram(int index)
{
    slot = juce::jlimit(0, numPrograms - 1, index);
}

const juce::String VexmorAudioProcessor::getProgramName(int index)
{
    return juce::String(index + 1).paddedLeft('0', 3) + " INIT";
}

void VexmorAudioProcessor::changeProgramName(int, const juce::String&) {}

void VexmorAudioProcessor::getStateInformation(juce::MemoryBlock&) {}

void VexmorAudioProcessor::setStateInformation(const void*, int) {}

bool VexmorAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    if (!layouts.inputBuses.isEmpty() || layouts.outputBuses.isEmpty())
        return false;
    if (!isMonoOrStereo(layouts.outputBuses.getReference(0)))
        return false;
    for (int i = 1; i < layouts.outputBuses.size(); ++i)
    {
        const auto& set = layouts.outputBuses.getReference(i);
        if (!set.isDisabled() && !isMonoOrStereo(set))
            return false;
    }
    return true;
}

void VexmorAudioProcessor::timerCallback() {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexmorAudioProcessor();
}
