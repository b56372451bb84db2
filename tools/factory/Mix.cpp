#include "Mix.h"

#include "Playback.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string>

namespace factory
{
namespace
{
// Just below the limiter's ceiling (-0.3 dBFS), with room for the noise of other bars.
constexpr double targetPeakDb = -0.8;
constexpr int maxRounds = 16;
// How many moves of the loudness are heard at most.
constexpr int levelTries = 12;
// How often the main beat's loudness is set again after the other patterns needed the levels lower.
constexpr int settleRounds = 3;
// One easing of a snare or clap level, in dB.
constexpr double levelStepDb = 1.5;
// One move of the kick's decay toward the loudness, within the genre's range.
constexpr double decayStep = 0.05;
// The range the snare and clap levels keep to, whatever the mix asks for.
constexpr double minLevel = 0.45;
constexpr double maxLevel = 0.95;
// A level knob's gain grows with its square: ten times the level is 40 dB.
constexpr double decibelsPerLevelDecade = 40.0;
constexpr double secondsPerMinute = 60.0;
constexpr int stepsPerBeat = 4;
constexpr int fill = 2;
constexpr int intro = 3;
// A peak this close before a step's start (in steps) is that step's first sample, placed early by rounding.
constexpr double onsetTolerance = 0.01;

// The levels the mix moves: the snare's and the clap's.
const char* const levelIds[] = { "sd_level", "cp_level" };

std::size_t levelOf(Row row)
{
    return row == SD ? 0 : 1;
}

// A preset on the mixing desk: the job, what has been heard of it so far (the same grid and sound list always sound
// the same), and how high the snare's and the clap's levels may go, lowered where a pattern needs the room.
struct Desk : MixJob
{
    std::map<std::string, Loudness> heard;
    std::array<double, 2> levelCeiling { maxLevel, maxLevel };
};

struct Heard
{
    Loudness loudness;
    int loudestStep;
};

Heard hear(Desk& job, int pattern = 0)
{
    const auto& p = job.preset;
    const std::string grid = p.grids[static_cast<std::size_t>(pattern)].text();
    const std::string sounds = job.sounds.text();
    // The main beat is heard with its timbre, which the survey of the bank asks for.
    const Detail detail = pattern == 0 ? Detail::timbre : Detail::loudness;
    const std::string key = grid + sounds + (detail == Detail::timbre ? "+timbre" : "");
    auto found = job.heard.find(key);
    if (found == job.heard.end())
        found = job.heard.emplace(key, listen(grid, p.entry.shuffle, p.entry.bpm, sounds, detail)).first;
    const Loudness& l = found->second;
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
void change(Desk& job, int step, Row row, char to)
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

// Moves the snare's or the clap's level by the given decibels of output gain, within its range and below the
// ceiling the patterns left it; false when it cannot move.
bool moveLevel(Desk& job, Row row, double decibels)
{
    const char* id = levelIds[levelOf(row)];
    const auto was = job.sounds.value(id);
    if (!was)
        return false;
    const double highest = std::min(maxLevel, job.levelCeiling[levelOf(row)]);
    job.sounds.set(id, std::clamp(*was * std::pow(10.0, decibels / decibelsPerLevelDecade), minLevel, highest));
    return job.sounds.value(id) != was;
}

// What is masked on a step where the drums stack up, in the order it goes: the hats and cymbals under the drums'
// noise, the rim shot and the clap under the snare, the toms, and at last the kick.
const Row masked[] = { CH, OH, RC, CC, RS, CP, LT, MT, HT, BD };

// Eases the loudest stack of a pattern by one move: every strong hit but the kick's, or else the accent, or else the
// kick; then, in the main beat, the snare's and the clap's levels, and in the other patterns the thinning of the
// stack by what it masks. A change to the main beat is made alike wherever the other patterns play that step the
// same way; the others change only themselves, and a fill neither its first half bar, which is its main beat's, nor
// its closing accent, nor any flam, and an intro keeps its opening crash. False when nothing is left to ease.
bool ease(Desk& job, int pattern, int step)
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
    if (pattern != 0)
    {
        const int playing = static_cast<int>(std::count_if(std::begin(masked), std::end(masked),
                                                           [&](Row r) { return g.at(r, step) != '.'; })) +
                            (g.at(SD, step) != '.' ? 1 : 0);
        for (const Row r : masked)
            if (g.at(r, step) != '.' && playing > 1 && !(pattern == intro && r == CC && step == 0) && soften(r, '.'))
                return true;
    }
    // The snare and the clap come down for the whole preset; where another pattern asked for it, no later move takes
    // them back up.
    bool moved = false;
    for (const Row r : { SD, CP })
        if (g.at(r, step) != '.' && moveLevel(job, r, -levelStepDb))
        {
            moved = true;
            if (pattern != 0)
                job.levelCeiling[levelOf(r)] = *job.sounds.value(levelIds[levelOf(r)]);
        }
    return moved;
}

// Eases a pattern until it peaks below the target or nothing is left to ease.
Heard easePeaks(Desk& job, int pattern)
{
    Heard heard = hear(job, pattern);
    for (int round = 0; round < maxRounds && heard.loudness.peakDb > targetPeakDb; ++round)
    {
        // A peak right after an accented step, on a step without an accent, is that step's tail first; a peak on a
        // step that has nothing left to ease is the tail of the step before.
        const Grid& g = job.preset.grids[static_cast<std::size_t>(pattern)];
        const int s = heard.loudestStep;
        const int before = (s + lastStep) % numSteps;
        const bool tail = g.at(AC, before) != '.' && g.at(AC, s) == '.';
        if (!ease(job, pattern, tail ? before : s) && !ease(job, pattern, tail ? s : before))
            break;
        heard = hear(job, pattern);
    }
    return heard;
}

// The moves that bring a main beat's loudness toward its target, in the order a producer reaches for them; each
// moves by about the given decibels and says whether it could.
bool moveLevels(Desk& job, double by)
{
    bool moved = false;
    for (const Row r : { SD, CP })
        if (job.preset.grids[0].uses(r))
            moved = moveLevel(job, r, by) || moved;
    return moved;
}

bool moveKickDecay(Desk& job, double by)
{
    const auto was = job.sounds.value("bd_decay");
    if (!was)
        return false;
    const Span range = job.style.bdDecay;
    job.sounds.set("bd_decay", std::clamp(*was + (by > 0.0 ? decayStep : -decayStep), range.low, range.high));
    return job.sounds.value("bd_decay") != was;
}

// The row with the most strong hits, other than the kick's and the snare's, plays them normal.
bool softenStrongHits(Desk& job, double by)
{
    const Grid& main = job.preset.grids[0];
    if (by >= 0.0)
        return false;
    Row busiest = AC;
    long most = 0;
    for (Row r = SD + 1; r < AC; ++r)
        if (const long n = std::count(main.row(r).begin(), main.row(r).end(), 'X'); n > most)
        {
            most = n;
            busiest = r;
        }
    if (busiest == AC)
        return false;
    for (int s = 0; s < numSteps; ++s)
        if (job.preset.grids[0].at(busiest, s) == 'X')
            change(job, s, busiest, 'x');
    return true;
}

bool dropAccent(Desk& job, double by)
{
    if (by >= 0.0)
        return false;
    for (int s = 0; s < numSteps; ++s)
        if (job.preset.grids[0].at(AC, s) != '.')
        {
            change(job, s, AC, '.');
            return true;
        }
    return false;
}

// Closed hats on the off-beat eighths are played strong.
bool strengthenHats(Desk& job, double by)
{
    if (by <= 0.0)
        return false;
    bool strengthened = false;
    for (int s = stepsPerBeat / 2; s < numSteps; s += stepsPerBeat)
        if (job.preset.grids[0].at(CH, s) == 'x')
        {
            change(job, s, CH, 'X');
            strengthened = true;
        }
    return strengthened;
}

// Brings the main beat's loudness within the tolerance of its target, never past the peak target. Each move is
// heard; one that overshoots the peak or the loudness is taken back and the next kind of move tried.
Heard level(Desk& job, Heard heard)
{
    using Move = bool (*)(Desk&, double);
    const Move louder[] = { moveLevels, moveKickDecay, strengthenHats };
    const Move quieter[] = { moveLevels, softenStrongHits, moveKickDecay, dropAccent };
    std::size_t lever = 0;
    for (int tries = 0; tries < levelTries && job.sounds.adjustable(); ++tries)
    {
        const double off = heard.loudness.rmsDb - job.loudness;
        if (std::abs(off) <= loudnessToleranceDb)
            break;
        const auto levers = off < 0.0 ? std::span<const Move>(louder) : std::span<const Move>(quieter);
        if (lever >= levers.size())
            break;
        const Preset kept = job.preset;
        const SoundList keptSounds = job.sounds;
        if (levers[lever](job, std::clamp(-off, -levelStepDb, levelStepDb)))
        {
            const Heard after = hear(job);
            const double overshoot = (after.loudness.rmsDb - job.loudness) * (off < 0.0 ? 1.0 : -1.0);
            if (after.loudness.peakDb <= std::max(targetPeakDb, heard.loudness.peakDb) &&
                overshoot <= loudnessToleranceDb)
            {
                heard = after;
                continue;
            }
            job.preset = kept;
            job.sounds = keptSounds;
        }
        ++lever;
    }
    return heard;
}
} // namespace

PresetHeard mix(MixJob job)
{
    Desk desk { job, {}, { maxLevel, maxLevel } };
    const auto& composed = desk.composed;
    const auto state = [&]
    {
        std::string text = desk.sounds.text();
        for (const auto& g : desk.preset.grids)
            text += g.text();
        return text;
    };
    // The main beat first; then the other patterns, which may need the levels lower for their accents, and the main
    // beat's loudness again after they did, for as long as that changes what they hear. They have the last word.
    if (composed[0])
    {
        easePeaks(desk, 0);
        level(desk, hear(desk));
    }
    for (int round = 0;; ++round)
    {
        const std::string sounds = desk.sounds.text();
        for (int k = 1; k < patternsPerPreset; ++k)
            if (composed[static_cast<std::size_t>(k)])
                easePeaks(desk, k);
        if (!composed[0] || round == settleRounds || desk.sounds.text() == sounds)
            break;
        const std::string before = state();
        level(desk, hear(desk));
        if (state() == before)
            break;
    }

    PresetHeard heard;
    for (int k = 0; k < patternsPerPreset; ++k)
        heard[static_cast<std::size_t>(k)] = hear(desk, k).loudness;
    return heard;
}
} // namespace factory
