/*
 * Turns a factory row into machine state. writeFactoryPatterns wipes all patterns and tracks,
 * writes the row's four grids into the first pattern of each group and lays down an eight-measure
 * track. factoryKnobs computes the plain knob values that loading would produce, without touching
 * any parameter, and snaps each value onto its parameter's range and interval.
 */
#include "FactoryLoad.h"

#include "FactoryGrid.h"
#include "SoundList.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
// The factory track of bank I: the main beat three times, the variation, three more, then the fill.
constexpr std::array<std::uint8_t, 8> factoryTrack { 0, 0, 0, 16, 0, 0, 0, 32 };
constexpr int factoryTrackSlot = 0;

// A value as the parameter holds it: within its range and on its interval.
float legalValue(const SoundParamSpec& p, float value)
{
    // Example: with min 0 and interval 0.5, a value of 1.3 gives round(2.6) = 3 steps, so 1.5,
    // which is then clamped to the range.
    if (p.interval > 0.0f)
        value = p.min + std::round((value - p.min) / p.interval) * p.interval;
    return std::clamp(value, p.min, p.max);
}
} // namespace

const FactoryPreset* writeFactoryPatterns(PatternMemory& memory, int index) noexcept
{
    for (int p = 0; p < numPatterns; ++p)
        memory.clearPattern(p);
    for (int t = 0; t < numTracks; ++t)
        memory.clearTrack(t);
    if (index < 0 || index >= numFactoryPresets)
        return nullptr;

    const auto& preset = factoryPresets[static_cast<std::size_t>(index)];
    // Grid k goes to the first pattern of group k, which is pattern k * patternsPerGroup.
    for (int k = 0; k < factoryPatternsPerPreset; ++k)
        writeFactoryGrid(memory.patterns[static_cast<std::size_t>(k * patternsPerGroup)],
                         preset.grids[static_cast<std::size_t>(k)], preset.shuffle);

    auto& track = memory.tracks[factoryTrackSlot];
    for (std::size_t m = 0; m < factoryTrack.size(); ++m)
        track.measures[m] = factoryTrack[m];
    // The length covers exactly the eight bytes written; later measures stay cleared.
    track.length = static_cast<std::int32_t>(factoryTrack.size());

    memory.chainStart = 0;
    memory.chainEnd = 0;
    return &preset;
}

KnobValues factoryKnobs(int index)
{
    auto knobs = defaultKnobValues();
    if (index < 0 || index >= numFactoryPresets)
        return knobs;

    const auto& preset = factoryPresets[static_cast<std::size_t>(index)];
    const auto set = [&](const SoundParamSpec& p, float value)
    { knobs[static_cast<std::size_t>(p.index)] = legalValue(p, value); };
    set(soundParamTable[sp::tempo], static_cast<float>(preset.bpm));
    // Entries that name no sound parameter are skipped, and a later entry for the same ID
    // overwrites an earlier one, as in applySoundList.
    for (const auto& setting : parseSoundList(preset.sounds))
        if (const auto* p = findSoundParam(setting.id))
            set(*p, setting.value);
    return knobs;
}
} // namespace vx
