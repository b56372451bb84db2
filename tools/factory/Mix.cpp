#include "Mix.h"

#include "Playback.h"

#include <algorithm>
#include <cmath>

namespace factory
{
namespace
{
// Just below the limiter's ceiling (-0.3 dBFS), with room for the noise of other bars.
constexpr double targetPeakDb = -0.8;
// Where the bank's loudness sits, and how far a preset may stray from it before its levels move.
constexpr double bankLoudnessDb = -17.5;
constexpr double loudnessToleranceDb = 1.0;
// A beat that peaks this far below the target has room to come up.
constexpr double liftRoomDb = 2.0;
constexpr double smallestMoveDb = 0.25;
constexpr int maxRounds = 12;
constexpr int levelRounds = 3;
// One easing of a snare or clap level, in dB.
constexpr double levelStepDb = 1.5;
// The range the snare and clap levels keep to, whatever the mix asks for.
constexpr double minLevel = 0.45;
constexpr double maxLevel = 0.95;
// A level knob's gain grows with its square: ten times the level is 40 dB.
constexpr double decibelsPerLevelDecade = 40.0;
constexpr double secondsPerMinute = 60.0;
constexpr int stepsPerBeat = 4;
constexpr int fill = 2;
// The variation, fill and intro play a bar at a time between bars of the main beat.
constexpr int barsOfOtherPatterns = 1;
// A peak this close before a step's start (in steps) is that step's first sample, placed early by rounding.
constexpr double onsetTolerance = 0.01;

const char* const levelIds[] = { "sd_level", "cp_level" };

struct Heard
{
    Loudness loudness;
    int loudestStep;
};

Heard hear(const MixJob& job, int pattern = 0)
{
    const auto& p = job.preset;
    const Loudness l = listen(p.grids[static_cast<std::size_t>(pattern)].text(), p.entry.shuffle, p.entry.bpm,
                              job.sounds.text(), pattern == 0 ? barsHeard : barsOfOtherPatterns);
    const double steps = l.peakSeconds * p.entry.bpm / secondsPerMinute * stepsPerBeat;
    const int step = static_cast<int>(std::floor(steps + onsetTolerance));
    return { l, step % numSteps };
}

std::string column(const Grid& g, int step)
{
    std::string c;
    for (int r = 0; r < numRows; ++r)
        c += g.at(r, step);
    return c;
}

// Changes a cell of the main beat on every step that plays the same stack as the given one, and in every composed
// pattern whose cell there is what the main beat's was. The fill keeps its closing accent.
void change(MixJob& job, int step, Row row, char to)
{
    auto& grids = job.preset.grids;
    const std::string stack = column(grids[0], step);
    for (int s = 0; s < numSteps; ++s)
    {
        if (column(grids[0], s) != stack)
            continue;
        const char was = grids[0].at(row, s);
        for (int k = 0; k < patternsPerPreset; ++k)
            if (job.composed[static_cast<std::size_t>(k)] && grids[static_cast<std::size_t>(k)].at(row, s) == was &&
                !(k == fill && row == AC && s == lastStep))
                grids[static_cast<std::size_t>(k)].set(row, s, to);
    }
}

// Moves a level the list sets by the given decibels of output gain; false when it cannot move.
bool moveLevel(SoundList& sounds, const char* id, double decibels)
{
    const auto was = sounds.value(id);
    if (!was)
        return false;
    sounds.set(id, std::clamp(*was * std::pow(10.0, decibels / decibelsPerLevelDecade), minLevel, maxLevel));
    return sounds.value(id) != was;
}

// Eases the loudest stack of a pattern by one move: every strong hit but the kick's, or else the accent, or else the
// kick, or else (in the main beat) the snare's and the clap's levels. A change to the main beat is made alike
// wherever the other patterns play that step the same way; the others change only themselves, and a fill neither its
// first half bar, which is its main beat's, nor its closing accent. False when nothing is left to ease.
bool ease(MixJob& job, int pattern, int step)
{
    Grid& g = job.preset.grids[static_cast<std::size_t>(pattern)];
    if (pattern == fill && step < fillStart)
        return false;
    // A pattern eased into its main beat would be no pattern of its own: that move is not made.
    const auto soften = [&](Row row, char to)
    {
        if (pattern == 0)
        {
            change(job, step, row, to);
            return true;
        }
        const char was = g.at(row, step);
        g.set(row, step, to);
        if (g != job.preset.grids[0])
            return true;
        g.set(row, step, was);
        return false;
    };
    bool softened = false;
    for (int r = 0; r < AC; ++r)
        if (r != BD && g.at(r, step) == 'X')
            softened = soften(r, 'x') || softened;
    if (softened)
        return true;
    if (g.at(AC, step) != '.' && !(pattern == fill && step == lastStep) && soften(AC, '.'))
        return true;
    if (g.at(BD, step) == 'X' && soften(BD, 'x'))
        return true;
    bool moved = false;
    if (pattern == 0)
        for (const Row r : { SD, CP })
            if (g.at(r, step) != '.')
                moved = moveLevel(job.sounds, levelIds[r == SD ? 0 : 1], -levelStepDb) || moved;
    return moved;
}

// Eases a pattern until it peaks below the target or nothing is left to ease.
Heard easePeaks(MixJob& job, int pattern)
{
    Heard heard = hear(job, pattern);
    for (int round = 0; round < maxRounds && heard.loudness.peakDb > targetPeakDb; ++round)
    {
        // A peak on a step that has nothing left to ease is the tail of the step before.
        const int s = heard.loudestStep;
        if (!ease(job, pattern, s) && !ease(job, pattern, (s + lastStep) % numSteps))
            break;
        heard = hear(job, pattern);
    }
    return heard;
}
} // namespace

void mix(MixJob job)
{
    Heard heard = easePeaks(job, 0);

    // Toward the bank's loudness with the snare and the clap, never past the peak; a beat that peaks well below it
    // comes up as far as the bank's loudness allows.
    for (int round = 0; round < levelRounds && job.sounds.adjustable(); ++round)
    {
        const double off = heard.loudness.rmsDb - bankLoudnessDb;
        const double room = targetPeakDb - heard.loudness.peakDb;
        const double by = off > loudnessToleranceDb                         ? -off
                          : off < -loudnessToleranceDb || room > liftRoomDb ? std::min(room, loudnessToleranceDb - off)
                                                                            : 0.0;
        if (by < smallestMoveDb && by > -smallestMoveDb)
            break;
        const SoundList before = job.sounds;
        bool moved = false;
        for (const char* id : levelIds)
            moved = moveLevel(job.sounds, id, by) || moved;
        if (!moved)
            break;
        const Heard after = hear(job);
        if (after.loudness.peakDb > targetPeakDb)
        {
            job.sounds = before;
            break;
        }
        heard = after;
    }

    for (int k = 1; k < patternsPerPreset; ++k)
        if (job.composed[static_cast<std::size_t>(k)])
            easePeaks(job, k);
}
} // namespace factory
