/*
 * Builds the panel's snapshot from the processor on demand. The constructor looks up the knob
 * parameters and the raw values of the minis and the tempo once, by index into the sound parameter
 * ids. read() copies the controller's state, the sequencer's atomics and the shown pattern's
 * details, the preset slot and name, and then those stored values. Pointers that are missing leave
 * defaults or zeros in place of their values.
 */
#include "PanelReader.h"

#include "FactoryPresets.h"
#include "PluginProcessor.h"

#include <algorithm>

PanelReader::PanelReader(VexmorAudioProcessor& p) : processor(p)
{
    const auto& ids = VexmorAudioProcessor::soundParamIds();
    for (std::size_t i = 0; i < knobParams.size(); ++i)
        knobParams[i] = processor.parameters.getParameter(ids[vxgeo::knobs[i].param]);
    for (std::size_t i = 0; i < tuneValues.size(); ++i)
        tuneValues[i] = processor.parameters.getRawParameterValue(ids[vxgeo::miniParam[i]]);
    tempoValue = processor.parameters.getRawParameterValue(ids[vx::sp::tempo]);
}

juce::RangedAudioParameter* PanelReader::knobParameter(int knob) const noexcept
{
    return knob >= 0 && knob < vxgeo::numKnobs ? knobParams[static_cast<std::size_t>(knob)] : nullptr;
}

vx::view::PanelSnapshot PanelReader::read() const
{
    vx::view::PanelSnapshot s;
    const auto& c = processor.control();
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
    s.blink = c.blink();
    s.flashKey = c.flashKey();
    s.flashTicks = c.flashTicks();
    s.stepArmed = c.stepArmed();

    const auto& seq = processor.sequencer();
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

    // The shown pattern and the instrument row are clamped, so an out-of-range value reads the
    // first or last entry.
    const auto& pattern = seq.patterns[static_cast<std::size_t>(std::clamp(s.shownPattern(), 0, vx::lastPattern))];
    const auto row = static_cast<std::size_t>(std::clamp(s.inst, 0, vx::numRows - 1));
    s.instRow = pattern.rows[row].load();
    s.instStrong = pattern.strong[row].load();
    s.lastStep = pattern.length();
    s.scale = pattern.scaleIndex();
    s.shuffle = pattern.shuffleAmount();
    s.trackLength = seq.tracks[static_cast<std::size_t>(c.currentTrackSlot())].size();

    const auto& slots = processor.slots();
    s.slot = slots.slot.load();
    s.dirty = slots.dirty.load();
    s.initActive = slots.initActive.load();
    // The name is asked for any slot, but the saved state and the genre apply only inside the
    // factory range; outside it the genre is empty.
    const bool inBank = s.slot >= 0 && s.slot < vx::numFactoryPresets;
    s.presetName = processor.presetBank().name(s.slot).toStdString();
    s.slotSaved = inBank && processor.presetBank().isUsed(s.slot);
    s.factoryGenre = inBank ? vx::factoryPresets[static_cast<std::size_t>(s.slot)].genre : "";

    // A missing tempo leaves the snapshot's own default, while a missing tune or knob reads as 0.
    if (tempoValue != nullptr)
        s.tempo = tempoValue->load();
    for (std::size_t i = 0; i < tuneValues.size(); ++i)
        s.tunes[i] = tuneValues[i] != nullptr ? tuneValues[i]->load() : 0.0f;
    for (std::size_t i = 0; i < knobParams.size(); ++i)
        s.knobValues[i] = knobParams[i] != nullptr ? knobParams[i]->getValue() : 0.0f;
    return s;
}
