#include "PluginProcessor.h"

namespace
{
constexpr int programNumberDigits = 3;

// Set on the calling thread while the processor answers a host's call that changes the program.
thread_local bool answeringHost = false;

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
    : juce::AudioProcessor(makeBuses()), parameters(*this, nullptr, "Vexmor", createLayout()),
      instrument(parameters, [this] { notifyProgramChanged(); }),
      panelSurface(instrument, wrapperType == wrapperType_Standalone)
{
    const auto& ids = soundParamIds();
    for (int k = 0; k < numSoundParams; ++k)
        soundParams[static_cast<size_t>(k)] = parameters.getRawParameterValue(ids[k]);
    for (int s = 0; s < vx::numSounds; ++s)
    {
        outParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("out_" + juce::String(s));
        muteParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("mute_" + juce::String(s));
    }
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

void VexmorAudioProcessor::releaseResources() {}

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

bool VexmorAudioProcessor::hasEditor() const
{
    return true;
}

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

int VexmorAudioProcessor::getNumPrograms()
{
    return numPrograms;
}

int VexmorAudioProcessor::getCurrentProgram()
{
    return instrument.slots().currentSlot();
}

void VexmorAudioProcessor::setCurrentProgram(int index)
{
    const juce::ScopedValueSetter<bool> answering(answeringHost, true);
    instrument.slots().loadSlot(index);
}

const juce::String VexmorAudioProcessor::getProgramName(int index)
{
    return juce::String(index + 1).paddedLeft('0', programNumberDigits) + " " + instrument.presetBank().name(index);
}

void VexmorAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    instrument.slots().renameSlot(index, newName);
}

void VexmorAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    instrument.session().save(destData);
}

void VexmorAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // MIDI program changes that wait for the timer came before the state, which stays.
    if (instrument.session().restore(data, sizeInBytes))
        instrument.machine().dropWaitingPrograms();
}

void VexmorAudioProcessor::notifyProgramChanged()
{
    // A host's own call is answered at once on the message thread, and not at all on a thread of the host's: the host
    // knows, and a VST3 wrapper would pass the news on later, from the plug-in's own message thread, possibly after
    // the host deleted this instance. A change that starts inside the plug-in (a MIDI program change, the panel) waits
    // for the timer's next tick, so that a burst of them reaches the host as one notification.
    if (!answeringHost)
        programChangePending.store(true);
    else if (juce::MessageManager::existsAndIsCurrentThread())
        updateHostDisplay(juce::AudioProcessorListener::ChangeDetails {}.withProgramChanged(true));
}

void VexmorAudioProcessor::notifyHostOfOwnChanges()
{
    if (programChangePending.exchange(false))
        updateHostDisplay(juce::AudioProcessorListener::ChangeDetails {}.withProgramChanged(true));
}

void VexmorAudioProcessor::timerCallback()
{
    instrument.tick();
    notifyHostOfOwnChanges();
    panelSurface.afterTick();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexmorAudioProcessor();
}
