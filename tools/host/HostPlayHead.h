#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The DAW's transport as the plug-in sees it through its play-head, moved on block by block.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    struct Loop
    {
        double startQuarters = 0.0;
        double endQuarters = 0.0;
    };

    struct Settings
    {
        double bpm = 120.0;
        std::optional<double> playFromSeconds;  // the transport rolls from here ...
        std::optional<double> playUntilSeconds; // ... until here (or the end of the render)
        double startQuarters = 0.0;             // the position where it starts rolling
        std::optional<Loop> loop;               // jumps back to the loop start on reaching its end
    };

    HostPlayHead(Settings s, double sampleRate);

    // Sample position of the block about to be processed; a DAW reports the transport at block starts.
    void moveTo(juce::int64 sample) { position = sample; }

    bool isPlayingAt(juce::int64 sample) const;
    double quartersAt(juce::int64 sample) const;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    Settings settings;
    double rate;
    juce::int64 position = 0;
};
