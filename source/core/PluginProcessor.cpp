#include "PluginProcessor.h"
#include "ControllerMap.h"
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
    if (!kit.built)
        kit.build();
    loadFactoryContent(0);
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

void VexmorAudioProcessor::timerCallback()
{
    applyControlMessages();
    syncTempoKnob();
    control.tick();
}

void VexmorAudioProcessor::setTempoKnob(float bpm)
{
    auto* tempo = parameters.getParameter("tempo");
    tempo->beginChangeGesture();
    tempo->setValueNotifyingHost(tempo->convertTo0to1(bpm));
    tempo->endChangeGesture();
}

void VexmorAudioProcessor::syncTempoKnob()
{
    if (const auto target = sequencer.tempoKnobTarget(soundParams[vx::sp::tempo]->load(), intTempo))
        setTempoKnob(*target);
}

void VexmorAudioProcessor::toggleSync()
{
    const auto change = sequencer.toggleSync(soundParams[vx::sp::tempo]->load(), intTempo);
    if (change.tempo)
        setTempoKnob(*change.tempo);
    control.show(change.message);
}

void VexmorAudioProcessor::applyControlMessages()
{
    const auto scope = ctlQueue.read(ctlQueue.getNumReady());
    for (int i = 0; i < scope.blockSize1; ++i)
        applyCtl(ctlSlots[static_cast<size_t>(scope.startIndex1 + i)]);
    for (int i = 0; i < scope.blockSize2; ++i)
        applyCtl(ctlSlots[static_cast<size_t>(scope.startIndex2 + i)]);
}

void VexmorAudioProcessor::applyCtl(const vx::Ctl& ctl)
{
    switch (ctl.kind)
    {
    case vx::Ctl::Kind::Cc:
        if (const char* id = vx::ccParameter(ctl.a))
        {
            auto* param = parameters.getParameter(id);
            param->beginChangeGesture();
            param->setValueNotifyingHost(vx::ccNormalised(ctl.b));
            param->endChangeGesture();
        }
        break;
    case vx::Ctl::Kind::Learn: // the panel's screen will confirm it once there is one
        midiSettings.setNote(ctl.b, ctl.a);
        break;
    case vx::Ctl::Kind::Program: // loads a preset slot once the bank exists
        break;
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexmorAudioProcessor();
}
