#include "PluginProcessor.h"
#include "ControllerMap.h"
#include "FactoryContent.h"
#include "PluginEditor.h"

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
    : juce::AudioProcessor(makeBuses()), parameters(*this, nullptr, "Vexmor", createLayout())
{
    bank.scan();
    const auto& ids = soundParamIds();
    for (int k = 0; k < numSoundParams; ++k)
        soundParams[static_cast<size_t>(k)] = parameters.getRawParameterValue(ids[k]);
    for (int s = 0; s < vx::numSounds; ++s)
    {
        outParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("out_" + juce::String(s));
        muteParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("mute_" + juce::String(s));
    }
    core.kit.build();
    vx::loadFactoryContent(machineParts, 0);
    presetSlots.dirty = false;
    panelSync.publish();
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

vx::ExportSource VexmorAudioProcessor::exportSource() const
{
    const int selectedTrack = panelControl.currentTrackSlot();
    return { core.sequencer, vx::playViewOf(core.sequencer, selectedTrack), core.midiSettings,
             soundParams[vx::sp::tempo]->load() };
}

juce::MidiFile VexmorAudioProcessor::makeMidi(int choice) const
{
    return vx::makeMidi(exportSource(), bank.name(presetSlots.currentSlot()), choice);
}

juce::File VexmorAudioProcessor::writeMidiForDrag(int choice) const
{
    return vx::writeMidiForDrag(exportSource(), bank.name(presetSlots.currentSlot()), choice);
}

int VexmorAudioProcessor::getNumPrograms()
{
    return numPrograms;
}

int VexmorAudioProcessor::getCurrentProgram()
{
    return presetSlots.currentSlot();
}

void VexmorAudioProcessor::setCurrentProgram(int index)
{
    const juce::ScopedValueSetter<bool> answering(answeringHost, true);
    presetSlots.loadSlot(index);
}

const juce::String VexmorAudioProcessor::getProgramName(int index)
{
    return juce::String(index + 1).paddedLeft('0', programNumberDigits) + " " + bank.name(index);
}

void VexmorAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    presetSlots.renameSlot(index, newName);
}

void VexmorAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    sessionState.save(destData);
}

void VexmorAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // MIDI program changes that wait for the timer came before the state, which stays.
    if (sessionState.restore(data, sizeInBytes))
        core.dropWaitingPrograms();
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
    panelSync.takeHandOver();
    applyControlMessages();
    syncTempoKnob();
    panelControl.tick();
    panelSync.publish();
    notifyHostOfOwnChanges();
    // From the last, so that a listener that goes away during its tick skips nobody.
    for (std::size_t i = tickListeners.size(); i-- > 0;)
        if (i < tickListeners.size())
            tickListeners[i]->afterTick();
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
    if (const auto target = core.sequencer.tempoKnobTarget(soundParams[vx::sp::tempo]->load(), panelSync.intTempo))
        setTempoKnob(*target);
}

void VexmorAudioProcessor::toggleSync()
{
    const auto change = core.sequencer.toggleSync(soundParams[vx::sp::tempo]->load(), panelSync.intTempo);
    if (change.tempo)
        setTempoKnob(*change.tempo);
    panelControl.show(change.message);
}

void VexmorAudioProcessor::applyControlMessages()
{
    core.drainControl([this](const vx::Ctl& ctl) { applyCtl(ctl); });
}

void VexmorAudioProcessor::applyCtl(const vx::Ctl& ctl)
{
    switch (ctl.kind)
    {
    case vx::Ctl::Kind::Cc:
        if (const char* id = vx::ccParameter(ctl.a))
        {
            auto* param = parameters.getParameter(id);
            const float before = param->getValue();
            param->beginChangeGesture();
            param->setValueNotifyingHost(vx::ccNormalised(ctl.b));
            param->endChangeGesture();
            if (param->getValue() != before) // a knob moved from a controller is an edit, as one turned on the panel
                presetSlots.markDirty();
        }
        break;
    case vx::Ctl::Kind::Learn:
    {
        auto& settings = core.midiSettings;
        const int inst = juce::jlimit(0, vx::numInstruments - 1, static_cast<int>(ctl.b));
        settings.setNote(inst, ctl.a);
        panelControl.show(std::string(instName(inst)) + " = NOTE " +
                          std::to_string(settings.notes[static_cast<std::size_t>(inst)].load()));
        break;
    }
    case vx::Ctl::Kind::Program:
        presetSlots.loadSlot(ctl.a);
        break;
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexmorAudioProcessor();
}
