/*
 * Builds an instance's parts over the host's parameters and drives them from the message thread's
 * timer. Construction scans the bank, builds the kit, loads the first factory row and publishes
 * the panel. Each tick takes what host threads handed over, applies control messages drained from
 * the audio thread, then publishes again. Control messages either map a controller onto a host
 * parameter, learn an instrument's note or load a program slot.
 */
#include "Instance.h"

#include "ControllerMap.h"
#include "FactoryContent.h"

#include <string>
#include <utility>

namespace vx
{
namespace
{
// The tempo INIT sets, in BPM; it is converted to the parameter's 0..1 range before being set.
constexpr float initTempo = 120.0f;
} // namespace

// A "tempo" parameter must exist, since its raw value is dereferenced here. The exporter's name
// callback asks the bank for the current slot's name on each call, so it follows later loads and
// renames.
Instance::Instance(juce::AudioProcessorValueTreeState& params, std::function<void()> programChanged)
    : parameters(params), presetSlots(machineParts, bank, panelControl, std::move(programChanged)),
      exporter(core.sequencer, panelControl, core.midiSettings, *params.getRawParameterValue("tempo"),
               [this] { return bank.name(presetSlots.currentSlot()); })
{
    bank.scan();
    core.kit.build();
    loadFactoryContent(machineParts, 0);
    // Clearing dirty after the factory load keeps a fresh instance from showing as edited.
    presetSlots.dirty = false;
    panelSync.publish();
}

void Instance::tick()
{
    // Hand-over comes first, so control messages and the tempo knob act on what host threads gave
    // since the last tick; publishing comes last, so host threads see this tick's results.
    panelSync.takeHandOver();
    applyControlMessages();
    tempo.follow();
    panelControl.tick();
    panelSync.publish();
}

void Instance::applyControlMessages()
{
    core.drainControl([this](const Ctl& ctl) { applyCtl(ctl); });
}

void Instance::initMachine()
{
    loadFactoryContent(machineParts, -1); // no factory row: empty patterns, default sounds
    if (auto* tempoParameter = parameters.getParameter("tempo"))
        tempoParameter->setValueNotifyingHost(tempoParameter->convertTo0to1(initTempo));
    // Both ends at 0 make the chain the first pattern alone.
    core.sequencer.chainStart.store(0);
    core.sequencer.chainEnd.store(0);
    presetSlots.initActive.store(true);
    presetSlots.dirty.store(true);
    panelControl.startInit();
}

void Instance::applyCtl(const Ctl& ctl)
{
    switch (ctl.kind)
    {
    case Ctl::Kind::Cc:
        // A controller with no mapped parameter is ignored. The gesture brackets the one change so
        // a host records it as a single automation step.
        if (const char* id = ccParameter(ctl.a))
        {
            auto* param = parameters.getParameter(id);
            const float before = param->getValue();
            param->beginChangeGesture();
            param->setValueNotifyingHost(ccNormalised(ctl.b));
            param->endChangeGesture();
            if (param->getValue() != before) // a knob moved from a controller is an edit, as one turned on the panel
                presetSlots.markDirty();
        }
        break;
    case Ctl::Kind::Learn:
    {
        auto& settings = core.midiSettings;
        // The instrument arrives in b and is clamped into 0..numInstruments-1. The message reads
        // the stored note back rather than showing ctl.a.
        const int inst = juce::jlimit(0, numInstruments - 1, static_cast<int>(ctl.b));
        settings.setNote(inst, ctl.a);
        panelControl.show(std::string(instNames[inst]) + " = NOTE " +
                          std::to_string(settings.notes[static_cast<std::size_t>(inst)].load()));
        break;
    }
    case Ctl::Kind::Program:
        presetSlots.loadSlot(ctl.a);
        break;
    }
}
} // namespace vx
