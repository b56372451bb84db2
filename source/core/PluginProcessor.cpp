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
    presetBank.scan();
    const auto& ids = soundParamIds();
    for (int k = 0; k < numSoundParams; ++k)
        soundParams[static_cast<size_t>(k)] = parameters.getRawParameterValue(ids[k]);
    for (int s = 0; s < vx::numSounds; ++s)
    {
        outParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("out_" + juce::String(s));
        muteParams[static_cast<size_t>(s)] = parameters.getRawParameterValue("mute_" + juce::String(s));
    }
    kit.build();
    loadFactoryContent(0);
    dirty = false;
    publishPanel();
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
    const int selectedTrack = control.track + vx::tracksPerBank * control.trackBank;
    return { sequencer, vx::playViewOf(sequencer, selectedTrack), midiSettings, soundParams[vx::sp::tempo]->load() };
}

juce::MidiFile VexmorAudioProcessor::makeMidi(int choice) const
{
    return vx::makeMidi(exportSource(), presetBank.name(slot.load()), choice);
}

juce::File VexmorAudioProcessor::writeMidiForDrag(int choice) const
{
    return vx::writeMidiForDrag(exportSource(), presetBank.name(slot.load()), choice);
}

int VexmorAudioProcessor::currentSlot() const
{
    return slot.load();
}

bool VexmorAudioProcessor::saveToSlot(int i)
{
    return saveSlot(i, {}); // an empty name keeps the slot's present one
}

void VexmorAudioProcessor::markDirty()
{
    dirty = true;
}

bool VexmorAudioProcessor::toggleMidiOut()
{
    const bool on = !midiSettings.out.load();
    midiSettings.out = on;
    return on;
}

void VexmorAudioProcessor::timerCallback()
{
    takePanelHandOver();
    applyControlMessages();
    syncTempoKnob();
    control.tick();
    publishPanel();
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
    case vx::Ctl::Kind::Learn:
    {
        const int inst = juce::jlimit(0, vx::numInstruments - 1, static_cast<int>(ctl.b));
        midiSettings.setNote(inst, ctl.a);
        control.show(std::string(instName(inst)) + " = NOTE " +
                     std::to_string(midiSettings.notes[static_cast<std::size_t>(inst)].load()));
        break;
    }
    case vx::Ctl::Kind::Program:
        loadSlot(ctl.a);
        break;
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexmorAudioProcessor();
}
