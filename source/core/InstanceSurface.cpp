/*
 * Adapts an Instance to the panel's surface. The constructor resolves every panel parameter number
 * to its host parameter once, and snapshot copies the controller's, sequencer's, slots' and
 * parameters' current values into one plain struct. Each command forwards to a single part.
 * Parameter numbers cover the sound parameters first, then per-sound output choices and mutes.
 * Tick listeners are kept here and run by afterTick.
 */
#include "InstanceSurface.h"

#include "FactoryPresets.h"

#include <algorithm>
#include <utility>

namespace vx
{
namespace
{
// Maps a panel parameter number to its host ID. Below sp::count it is the sound table's ID. Past
// it, numbers below param::mute(0) give "out_" IDs and the rest "mute_" IDs, and the modulo counts
// each block's sounds from 0.
juce::String paramId(int param)
{
    if (param < sp::count)
    {
        const auto id = soundParamTable[static_cast<std::size_t>(param)].id;
        return juce::String(id.data(), id.size());
    }
    const int sound = (param - sp::count) % numSounds;
    return (param < param::mute(0) ? "out_" : "mute_") + juce::String(sound);
}

// Any slot outside 0..numFactoryPresets-1 gets no genre.
std::string factoryGenre(int slot)
{
    return slot >= 0 && slot < numFactoryPresets ? factoryPresets[static_cast<std::size_t>(slot)].genre : "";
}
} // namespace

InstanceSurface::InstanceSurface(Instance& inst, bool standaloneApp) : instance(inst), standalone(standaloneApp)
{
    // Each parameter is resolved once here, so later lookups are array reads. The assert catches
    // an ID that paramId builds but the layout lacks.
    for (int p = 0; p < param::count; ++p)
    {
        params[static_cast<std::size_t>(p)] = instance.parameters.getParameter(paramId(p));
        jassert(params[static_cast<std::size_t>(p)] != nullptr);
    }
    // Only the sound parameters get raw values, which are read in plain units for the displays.
    for (int k = 0; k < sp::count; ++k)
        plainValues[static_cast<std::size_t>(k)] = instance.parameters.getRawParameterValue(paramId(k));
}

juce::RangedAudioParameter* InstanceSurface::parameter(int param) const noexcept
{
    // Every accessor goes through this check. An out-of-range number reads as defaults, and
    // commands on it do nothing.
    return param >= 0 && param < param::count ? params[static_cast<std::size_t>(param)] : nullptr;
}

view::PanelSnapshot InstanceSurface::snapshot() const
{
    view::PanelSnapshot s;
    const auto& c = instance.control();
    s.mode = c.mode();
    s.bank = c.bank();
    s.group = c.group();
    s.ptn = c.ptn();
    s.track = c.track();
    s.inst = c.inst();
    s.armed = c.armed();
    s.cursor = c.cursor();
    s.tempoDisplay = c.tempoDisplay();
    s.trackBank = c.trackBank();
    s.pendingPrompt = c.pendingPrompt();
    s.message = c.message();
    s.messageTicks = c.messageTicks();
    s.blink = c.blink();
    s.flashKey = c.flashKey();
    s.flashTicks = c.flashTicks();
    s.stepArmed = c.stepArmed();

    const auto& seq = instance.sequencer();
    s.playing = seq.playing.load();
    s.currentPattern = seq.currentPattern.load();
    s.shownStep = seq.shownStep.load();
    s.shownMeasure = seq.shownMeasure.load();
    s.chainStart = seq.chainStart.load();
    s.chainEnd = seq.chainEnd.load();
    s.cycle = seq.cycle.load();
    s.guide = seq.guide.load();
    s.sync = seq.sync.load();
    s.extTempo = seq.extTempo.load();

    // The shown pattern is clamped into 0..lastPattern and the instrument into 0..numRows-1 before
    // indexing. Out-of-range cursor values therefore read the nearest entry instead of going past
    // the arrays.
    const auto& pattern = seq.patterns[static_cast<std::size_t>(std::clamp(s.shownPattern(), 0, lastPattern))];
    const auto row = static_cast<std::size_t>(std::clamp(s.inst, 0, numRows - 1));
    s.instRow = pattern.rows[row].load();
    s.instStrong = pattern.strong[row].load();
    s.flamSteps = pattern.flamSteps.load();
    s.lastStep = pattern.length();
    s.scale = pattern.scaleIndex();
    s.shuffle = pattern.shuffleAmount();
    // Not clamped: currentTrackSlot must stay within tracks.
    s.trackLength = seq.tracks[static_cast<std::size_t>(c.currentTrackSlot())].size();

    const auto& slots = instance.slots();
    s.slot = slots.slot.load();
    s.dirty = slots.dirty.load();
    s.initActive = slots.initActive.load();
    // A slot outside 0..numFactoryPresets-1 never counts as saved, though its name still comes
    // from the bank.
    const bool inBank = s.slot >= 0 && s.slot < numFactoryPresets;
    s.presetName = instance.presetBank().name(s.slot).toStdString();
    s.slotSaved = inBank && instance.presetBank().isUsed(s.slot);
    s.factoryGenre = factoryGenre(s.slot);

    // Tempo and tunes are plain values, while knobValues are the parameters' normalised 0..1
    // values.
    s.tempo = plainValues[sp::tempo]->load();
    for (std::size_t i = 0; i < s.tunes.size(); ++i)
        s.tunes[i] = plainValues[static_cast<std::size_t>(vxgeo::miniParam[i])]->load();
    for (std::size_t i = 0; i < s.knobValues.size(); ++i)
        s.knobValues[i] = params[static_cast<std::size_t>(vxgeo::knobs[i].param)]->getValue();
    return s;
}

SlotEntry InstanceSurface::slot(int slot) const
{
    const auto& bank = instance.presetBank();
    return { bank.isUsed(slot), bank.name(slot).toStdString(), factoryGenre(slot) };
}

ParamInfo InstanceSurface::paramInfo(int param) const
{
    const auto* p = parameter(param);
    if (p == nullptr)
        return {};
    const auto& range = p->getNormalisableRange();
    // The name is cut to 64 characters. The range bounds and step are plain units, while
    // getDefaultValue gives the default normalised.
    return { p->getName(64).toStdString(), range.start, range.end, range.interval, p->getDefaultValue() };
}

float InstanceSurface::paramValue(int param) const
{
    const auto* p = parameter(param);
    // The value is normalised to 0..1, and 0 is returned for an unknown number.
    return p != nullptr ? p->getValue() : 0.0f;
}

std::string InstanceSurface::paramText(int param) const
{
    const auto* p = parameter(param);
    return p != nullptr ? p->getCurrentValueAsText().toStdString() : std::string();
}

MidiPageSettings InstanceSurface::midiPage() const
{
    const auto& midi = instance.midiSettings();
    MidiPageSettings m;
    m.receiveChannel = midi.rx.load();
    m.sendChannel = midi.tx.load();
    m.accentVelocity = midi.accVel.load();
    m.clock = instance.sequencer().sync.load();
    m.midiOut = midi.out.load();
    m.ccControl = midi.cc.load();
    m.programChange = midi.pc.load();
    m.presetsRecallMidi = midi.carry.load();
    m.presetsRecallOutputs = midi.recallOut.load();
    m.learning = midi.learnInst.load();
    m.dragChoice = midi.drag2.load();
    for (std::size_t i = 0; i < m.notes.size(); ++i)
        m.notes[i] = midi.notes[i].load();
    return m;
}

int InstanceSurface::editorScale() const
{
    return instance.session().editorScale.load();
}

void InstanceSurface::press(int key, bool shift, bool alt)
{
    instance.control().press(key, shift, alt);
}

void InstanceSurface::discardQuestion()
{
    instance.control().discardQuestion();
}

void InstanceSurface::show(std::string message)
{
    instance.control().show(std::move(message));
}

void InstanceSurface::ask(std::string prompt, std::function<void()> action)
{
    instance.control().ask(std::move(prompt), std::move(action));
}

void InstanceSurface::loadSlot(int slot)
{
    instance.slots().loadSlot(slot);
}

bool InstanceSurface::saveSlot(int slot, const std::string& name)
{
    return instance.slots().saveSlot(slot, juce::String(name));
}

bool InstanceSurface::renameSlot(int slot, const std::string& name)
{
    return instance.slots().renameSlot(slot, juce::String(name));
}

void InstanceSurface::factoryResetSlot(int slot)
{
    instance.slots().factoryResetSlot(slot);
}

void InstanceSurface::factoryResetAll()
{
    instance.slots().factoryResetAll();
}

void InstanceSurface::initMachine()
{
    instance.initMachine();
}

void InstanceSurface::toggleSync()
{
    instance.tempoKnob().toggleSync();
}

void InstanceSurface::beginGesture(int param)
{
    if (auto* p = parameter(param))
        p->beginChangeGesture();
}

// The value is normalised. Comparing before and after leaves the slot clean when a set lands on
// the same value after the range snaps it. Output choices and mutes never mark it dirty. Gestures
// are left to beginGesture and endGesture around a drag.
void InstanceSurface::setParam(int param, float value)
{
    auto* p = parameter(param);
    if (p == nullptr)
        return;
    const float before = p->getValue();
    p->setValueNotifyingHost(value);
    if (param < sp::count && p->getValue() != before)
        instance.slots().markDirty(); // a knob's value is part of the preset, as a step is
}

void InstanceSurface::endGesture(int param)
{
    if (auto* p = parameter(param))
        p->endChangeGesture();
}

void InstanceSurface::setMidiSetting(MidiSetting setting, int value)
{
    auto& midi = instance.midiSettings();
    // Each case returns its setter's void result. Clock is clamped to the sync sources, and the
    // flags take any non-zero value as on.
    switch (setting)
    {
    case MidiSetting::receiveChannel:
        return midi.setRx(value);
    case MidiSetting::sendChannel:
        return midi.setTx(value);
    case MidiSetting::accentVelocity:
        return midi.setAccVel(value);
    case MidiSetting::clock:
        return instance.sequencer().sync.store(std::clamp(value, 0, Sequencer::numSyncSources - 1));
    case MidiSetting::midiOut:
        return midi.out.store(value != 0);
    case MidiSetting::ccControl:
        return midi.cc.store(value != 0);
    case MidiSetting::programChange:
        return midi.pc.store(value != 0);
    case MidiSetting::presetsRecallMidi:
        return midi.carry.store(value != 0);
    case MidiSetting::presetsRecallOutputs:
        return midi.recallOut.store(value != 0);
    case MidiSetting::learning:
        return midi.setLearnInst(value);
    case MidiSetting::dragChoice:
        return midi.setDrag2(value);
    }
}

void InstanceSurface::setNote(int inst, int note)
{
    instance.midiSettings().setNote(inst, note);
}

void InstanceSurface::resetNotes()
{
    instance.midiSettings().resetNotes();
}

std::string InstanceSurface::writeMidiForDrag(int choice)
{
    // Returns the written file's full path for the panel to drag out.
    return instance.midiExport().writeForDrag(choice).getFullPathName().toStdString();
}

bool InstanceSurface::writeMidiFile(const std::string& path, int choice)
{
    const juce::String fullPath(path);
    // A relative path is refused before any write is attempted, and the call returns false.
    return juce::File::isAbsolutePath(fullPath) && instance.midiExport().writeFile(juce::File(fullPath), choice);
}

void InstanceSurface::setEditorScale(int percent)
{
    // Out-of-range percentages are clamped to the session's editor scale limits.
    instance.session().editorScale.store(
        std::clamp(percent, SessionState::minEditorScale, SessionState::maxEditorScale));
}

void InstanceSurface::addTickListener(TickListener& listener)
{
    tickListeners.add(listener);
}

void InstanceSurface::removeTickListener(TickListener& listener)
{
    tickListeners.remove(listener);
}

void InstanceSurface::setDialogs(Dialogs dialogs)
{
    instance.control().setDialogs(std::move(dialogs));
}
} // namespace vx
