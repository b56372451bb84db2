#pragma once

#include "PanelSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class VexmorAudioProcessor;

// Copies what the panel shows out of the processor into the panel's view of the machine: the controller's
// selections, the sequencer's position and the shown pattern, the preset, the knobs. Message thread.
class PanelReader
{
public:
    explicit PanelReader(VexmorAudioProcessor&);

    // Everything but the knob read-out, which is the panel's own.
    vx::view::PanelSnapshot read() const;
    // The parameter of knob 0..31 (table order), looked up once; nullptr outside or when missing.
    juce::RangedAudioParameter* knobParameter(int knob) const noexcept;

private:
    VexmorAudioProcessor& processor;
    std::array<juce::RangedAudioParameter*, vxgeo::numKnobs> knobParams {};
    std::array<std::atomic<float>*, vxgeo::numMinis> tuneValues {};
    std::atomic<float>* tempoValue = nullptr;
};
