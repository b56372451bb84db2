/*
 * Simulates a host transport for a rendered plug-in. The render loop calls moveTo at each block
 * start, and getPosition reports tempo, time, play state and musical position, worked out from
 * that sample and the fixed settings.
 */
#include "HostPlayHead.h"

#include <cmath>

HostPlayHead::HostPlayHead(Settings s, double sampleRate) : settings(s), rate(sampleRate) {}

bool HostPlayHead::isPlayingAt(juce::int64 sample) const
{
    const double seconds = static_cast<double>(sample) / rate;
    // Without playFromSeconds the transport never plays, and the until bound is exclusive.
    return settings.playFromSeconds && seconds >= *settings.playFromSeconds &&
           (!settings.playUntilSeconds || seconds < *settings.playUntilSeconds);
}

double HostPlayHead::quartersAt(juce::int64 sample) const
{
    if (!settings.playFromSeconds)
        return settings.startQuarters;
    const double seconds = static_cast<double>(sample) / rate;
    // Rolled time is clamped, so the position holds at startQuarters before playFrom and freezes
    // after playUntil. At 120 bpm, from 1 s, the time 2.5 s gives startQuarters + 1.5 × 2 = +3
    // quarters.
    const double rolled =
        std::max(0.0, std::min(seconds, settings.playUntilSeconds.value_or(seconds)) - *settings.playFromSeconds);
    double q = settings.startQuarters + rolled * settings.bpm / 60.0;
    // An empty or reversed loop is ignored. With a loop of 4..8, q = 11 wraps to 4 + fmod(7, 4) =
    // 7.
    if (settings.loop && settings.loop->endQuarters > settings.loop->startQuarters && q >= settings.loop->endQuarters)
    {
        const double length = settings.loop->endQuarters - settings.loop->startQuarters;
        q = settings.loop->startQuarters + std::fmod(q - settings.loop->startQuarters, length);
    }
    return q;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm(settings.bpm);
    info.setTimeSignature(TimeSignature {});
    info.setIsPlaying(isPlayingAt(position));
    info.setTimeInSamples(position);
    info.setTimeInSeconds(static_cast<double>(position) / rate);
    info.setPpqPosition(quartersAt(position));
    if (settings.loop)
    {
        info.setIsLooping(true);
        info.setLoopPoints(LoopPoints { settings.loop->startQuarters, settings.loop->endQuarters });
    }
    return info;
}
