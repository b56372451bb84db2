#include "HostPlayHead.h"

HostPlayHead::HostPlayHead(Settings s, double sampleRate) : settings(s), rate(sampleRate) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    PositionInfo info;
    const double seconds = static_cast<double>(position) / rate;
    info.setBpm(settings.bpm);
    info.setTimeSignature(TimeSignature {});
    info.setIsPlaying(settings.playing);
    info.setTimeInSamples(position);
    info.setTimeInSeconds(seconds);
    info.setPpqPosition(settings.startQuarters + (settings.playing ? seconds * settings.bpm / 60.0 : 0.0));
    return info;
}
