#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The DAW's transport as the plug-in sees it through its play-head, moved on block by block.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    struct Settings
    {
        double bpm = 120.0;
        bool playing = false;
        double startQuarters = 0.0;
    };

    HostPlayHead(Settings s, double sampleRate);

    // Sample position of the block about to be processed.
    void moveTo(juce::int64 sample) { position = sample; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    Settings settings;
    double rate;
    juce::int64 position = 0;
};
