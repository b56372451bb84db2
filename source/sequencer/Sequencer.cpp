#include "Sequencer.h"

#include "MidiBytes.h"
#include "StepTiming.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
// Far above any audio rate; keeps every sample count of a step, a shuffle or a flam inside an int.
constexpr double maxSampleRate = 1.0e7;
// The DAW grid takes the first step at or just after the block start with this tolerance in quarter notes, so a
// position a hair past a step boundary still plays that step at offset 0.
constexpr double hostStepTolerance = 1.0e-9;
// Host tempos whose steps would be shorter than a sample or longer than this give no usable grid.
constexpr double maxDawStepSamples = 1.0e9;
// Host positions beyond this many quarter notes (months of playing) give no usable grid either.
constexpr double maxHostQuarters = 1.0e8;

constexpr float graceFraction = 0.55f; // a flam's grace note against its main hit
constexpr int guideInstrument = RS;
constexpr float guideBarLevel = 0.9f;
constexpr float guideBeatLevel = 0.5f;

constexpr float knobFollowTolerance = 0.05f;
constexpr float defaultTempo = 120.0f;

constexpr const char* syncNames[Sequencer::numSyncSources] = { "SYNC: INTERNAL", "SYNC: DAW", "SYNC: MIDI CLOCK" };

// The tempo knob's value for a remembered tempo, whatever was stored.
float knobTempo(float bpm) noexcept
{
    return std::isfinite(bpm) ? std::clamp(bpm, timing::minTempo, timing::maxTempo) : defaultTempo;
}
} // namespace

const char* Sequencer::syncName(int source) noexcept
{
    return syncNames[std::clamp(source, 0, numSyncSources - 1)];
}

int Sequencer::syncSource() const noexcept
{
    return std::clamp(sync.load(), 0, numSyncSources - 1);
}

Pattern& Sequencer::playingPattern() noexcept
{
    return patterns[static_cast<std::size_t>(std::clamp(currentPattern.load(), 0, lastPattern))];
}

void Sequencer::prepare(double newSampleRate) noexcept
{
    if (newSampleRate > 0.0)
        sampleRate = std::min(newSampleRate, maxSampleRate);
    resetPosition();
}

void Sequencer::resetPosition() noexcept
{
    phase = 0.0;
    lastHostStep = noHostStep;
    pendingCount = 0;
    step = 0;
    barsPlayed = 0;
    trackMeasure = 0;
    clockCount = 0;
    choosePattern(true);
}

void Sequencer::start() noexcept
{
    resetPosition();
    playing.store(true);
}

void Sequencer::stop() noexcept
{
    playing.store(false);
    shownStep.store(-1);
}

void Sequencer::run(int numSamples, double newSampleRate, bool hostPlaying, double hostPpq, double hostBpm,
                    double tempo, TriggerRef trigger)
{
    const int n = std::max(0, numSamples);
    if (newSampleRate > 0.0)
        sampleRate = std::min(newSampleRate, maxSampleRate);
    handleRequests();
    playPending(n, trigger);
    // A block without samples has no offset to sound a tap at; the taps wait for the next one.
    if (n > 0)
        takeTaps(trigger);

    const int source = syncSource();
    if (source == syncDaw && hostPlaying != hostWasPlaying)
    {
        if (hostPlaying)
            start();
        else
            stop();
    }

    if (playing.load())
    {
        if (source == syncDaw && hostPlaying)
            runDawClock(n, hostPpq, hostBpm, trigger);
        else if (source == syncMidiClock)
            runMidiClock(n, trigger);
        else
            runInternalClock(n, tempo, trigger);
    }

    clockTicks = 0;
    hostWasPlaying = hostPlaying;
    sampleClock += n;
}

void Sequencer::handleRequests() noexcept
{
    if (startRequest.exchange(false))
        start();
    if (continueRequest.exchange(false))
        playing.store(true);
    if (stopRequest.exchange(false))
        stop();
}

void Sequencer::playPending(int numSamples, TriggerRef trigger)
{
    int i = 0;
    while (i < pendingCount)
    {
        auto& h = pending[static_cast<std::size_t>(i)];
        if (h.time < numSamples)
        {
            trigger(h.time, h.instrument, h.level, h.accent);
            h = pending[static_cast<std::size_t>(--pendingCount)]; // the moved entry is examined next
        }
        else
        {
            h.time -= numSamples;
            ++i;
        }
    }
}

void Sequencer::pushTap(int instrument, bool strong) noexcept
{
    if (instrument >= 0 && instrument < numInstruments)
        taps.push(Tap { instrument, strong });
}

void Sequencer::takeTaps(TriggerRef trigger)
{
    taps.drain(
        [this, trigger](const Tap& tap)
        {
            trigger(0, tap.instrument, tap.strong ? strongLevel : normalLevel, false);
            if (playing.load() && tapWrite.load() && shownStep.load() >= 0)
                recordTap(tap);
        });
}

void Sequencer::recordTap(const Tap& tap) noexcept
{
    Pattern& p = playingPattern();
    const int played = shownStep.load();
    int s = played;
    if (samplesPerStep > 0.0)
    {
        // How far the interval after the step played last had got when the block began: a tap in its second half
        // belongs to the coming step.
        const double elapsed = 1.0 - phase / samplesPerStep;
        if (elapsed > 0.5)
            s = (played + 1) % p.length();
    }
    const bool strongStep = tap.strong && accentable[tap.instrument] != 0;
    p.set(tap.instrument, s, strongStep ? Pattern::stepStrong : Pattern::stepOn);
}

void Sequencer::runInternalClock(int numSamples, double tempo, TriggerRef trigger)
{
    const auto stepSamples = [&]
    {
        const double spq = timing::stepsPerQuarter(playingPattern().scaleIndex());
        return std::max(1.0, timing::secondsPerQuarter(tempo) / spq * sampleRate);
    };
    samplesPerStep = stepSamples();
    while (phase < numSamples)
    {
        doStep(static_cast<int>(phase), numSamples, trigger);
        // The step may have begun a bar of another pattern, whose scale sets the length of its steps from here.
        samplesPerStep = stepSamples();
        phase += samplesPerStep;
        if (!playing.load())
            break; // a track without CYCLE ended: nothing more this block
    }
    phase = std::max(0.0, phase - numSamples);
}

void Sequencer::runDawClock(int numSamples, double hostPpq, double hostBpm, TriggerRef trigger)
{
    phase = 0.0;
    constexpr double secondsPerMinute = 60.0;
    const double quartersPerSample = hostBpm / secondsPerMinute / sampleRate;
    const double stepQuarters = 1.0 / timing::stepsPerQuarter(playingPattern().scaleIndex());
    const double stepSamples = stepQuarters / quartersPerSample;
    // A host tempo of 0 or below (or one without a usable grid) plays no steps rather than dividing by zero.
    if (!(stepSamples >= 1.0 && stepSamples <= maxDawStepSamples) || !(std::abs(hostPpq) <= maxHostQuarters))
        return;
    samplesPerStep = stepSamples;

    // Offsets round half up alike in every block, so a step that rounds to the end of one block rounds to offset 0
    // of the next.
    const auto offsetOf = [&](std::int64_t k)
    { return std::floor((static_cast<double>(k) * stepQuarters - hostPpq) / quartersPerSample + 0.5); };

    auto k = static_cast<std::int64_t>(std::floor(hostPpq / stepQuarters + hostStepTolerance));
    if (hostPpq - hostStepTolerance > static_cast<double>(k) * stepQuarters)
        ++k;
    // The step before lies less than half a sample before the block start when it rounds to offset 0 here: the
    // previous block rounded it to its end and left it for this one.
    if (offsetOf(k - 1) >= 0.0)
        --k;
    for (;; ++k)
    {
        const double offset = offsetOf(k);
        if (offset >= numSamples)
            break;
        if (offset < 0.0 || k == lastHostStep)
            continue;
        if (lastHostStep == noHostStep || k != lastHostStep + 1)
            relocate(k); // the host started, jumped or looped
        lastHostStep = k;
        doStep(static_cast<int>(offset), numSamples, trigger);
        if (!playing.load())
            break;
    }
}

void Sequencer::relocate(std::int64_t hostStep) noexcept
{
    const std::int64_t n = std::max<std::int64_t>(hostStep, 0);
    const int len = playingPattern().length();
    step = static_cast<int>(n % len);
    barsPlayed = static_cast<int>(n / len);
    if (trackMode.load())
    {
        const Track& track = tracks[static_cast<std::size_t>(std::clamp(currentTrack.load(), 0, numTracks - 1))];
        trackMeasure = barsPlayed % std::max(1, track.size());
    }
    choosePattern(true);
}

void Sequencer::runMidiClock(int numSamples, TriggerRef trigger)
{
    const int ticksPerStep = timing::ticksPerStep(playingPattern().scaleIndex());
    for (int i = 0; i < clockTicks; ++i)
    {
        // The ticks of a block are spread evenly over it.
        if (clockCount % ticksPerStep == 0)
            doStep(static_cast<int>(static_cast<double>(i) / clockTicks * numSamples), numSamples, trigger);
        ++clockCount;
        if (!playing.load())
            break;
    }
    samplesPerStep = std::max(samplesPerStep, 1.0);
}

void Sequencer::doStep(int at, int numSamples, TriggerRef trigger)
{
    Pattern* p = &playingPattern();
    if (step >= p->length())
        step = 0;
    if (step == 0 && barsPlayed > 0 && !patternChosen)
    {
        choosePattern(false);
        if (!playing.load())
            return;
        p = &playingPattern();
    }
    patternChosen = false;

    const int t = at + timing::shuffleDelay(step, p->shuffleAmount(), samplesPerStep);
    const bool accent = Pattern::has(p->rows[accentRow].load(), step);
    const bool flam = Pattern::has(p->flamSteps.load(), step);
    const int spacing = timing::flamSpacing(p->flamIndex(), sampleRate);
    for (int i = 0; i < numInstruments; ++i)
    {
        if (!Pattern::has(p->rows[static_cast<std::size_t>(i)].load(), step))
            continue;
        const float level =
            Pattern::has(p->strong[static_cast<std::size_t>(i)].load(), step) ? strongLevel : normalLevel;
        if (flam && flammable[i] != 0)
        {
            hit(t, i, graceFraction * level, false, numSamples, trigger);
            hit(t + spacing, i, level, accent, numSamples, trigger);
        }
        else
        {
            hit(t, i, level, accent, numSamples, trigger);
        }
    }

    if (guide.load() && tapWrite.load() && step % timing::wholeStepsPerQuarter(p->scaleIndex()) == 0)
        hit(at, guideInstrument, step == 0 ? guideBarLevel : guideBeatLevel, false, numSamples, trigger);

    shownStep.store(step);
    if (++step >= p->length())
    {
        ++barsPlayed;
        step = 0;
        if (trackMode.load())
            ++trackMeasure;
    }
}

void Sequencer::hit(int time, int instrument, float level, bool accent, int numSamples, TriggerRef trigger)
{
    if (time < numSamples)
        trigger(time, instrument, level, accent);
    else if (pendingCount < maxPending)
        pending[static_cast<std::size_t>(pendingCount++)] = PendingHit { time - numSamples, instrument, level, accent };
}

void Sequencer::choosePattern(bool restart) noexcept
{
    if (restart)
        patternChosen = true;

    if (trackMode.load())
    {
        const int slot = std::clamp(currentTrack.load(), 0, numTracks - 1);
        const Track& track = tracks[static_cast<std::size_t>(slot)];
        const int len = track.size();
        if (len <= 0)
        {
            currentPattern.store(slot / tracksPerBank * patternsPerBank);
            return;
        }
        if (restart || trackMeasure < len)
        {
            currentPattern.store(track.patternAt(trackMeasure));
            shownMeasure.store(trackMeasure);
            return;
        }
        trackMeasure = 0;
        if (cycle.load())
        {
            currentPattern.store(track.patternAt(0));
            shownMeasure.store(0);
            return;
        }
        stop();
        return;
    }

    const int first = std::clamp(chainStart.load(), 0, lastPattern);
    const int last = std::max(first, std::clamp(chainEnd.load(), 0, lastPattern));
    if (restart)
    {
        currentPattern.store(first);
    }
    else
    {
        const int next = currentPattern.load() + 1;
        currentPattern.store(next < first || next > last ? first : next);
    }
    shownMeasure.store(barsPlayed);
}

void Sequencer::updateTempoSync(bool hostHasPosition, double hostBpm) noexcept
{
    const int source = syncSource();
    if (source == syncInternal)
    {
        extTempo.store(0.0f);
        clockEstimate.reset();
    }
    else if (source == syncDaw && hostHasPosition && std::isfinite(hostBpm) && hostBpm > 1.0)
    {
        extTempo.store(static_cast<float>(hostBpm));
    }
}

void Sequencer::midiRealtime(std::uint8_t status, int offset) noexcept
{
    if (syncSource() != syncMidiClock)
        return;
    switch (status)
    {
    case midibyte::clock:
        ++clockTicks;
        if (const auto bpm = clockEstimate.tick(sampleClock + offset, sampleRate))
            extTempo.store(static_cast<float>(*bpm));
        return;
    case midibyte::start:
        startRequest.store(true);
        return;
    case midibyte::continuePlaying:
        continueRequest.store(true);
        return;
    case midibyte::stop:
        stopRequest.store(true);
        return;
    default:
        return;
    }
}

std::optional<float> Sequencer::tempoKnobTarget(float tempo, float& intTempo) noexcept
{
    const int source = syncSource();
    if (lastSync == syncInternal && source != syncInternal)
        intTempo = tempo;
    lastSync = source;

    const float external = extTempo.load();
    if (source == syncInternal || !(external > 0.0f))
        return std::nullopt;
    // Compared with the value the knob can take, so a clock beyond the knob's range does not move it every tick.
    const float target = std::clamp(external, timing::minTempo, timing::maxTempo);
    if (std::abs(tempo - target) > knobFollowTolerance)
        return target;
    return std::nullopt;
}

Sequencer::SyncChange Sequencer::toggleSync(float tempo, float& intTempo) noexcept
{
    if (syncSource() == syncDaw)
    {
        sync.store(syncInternal);
        lastSync = syncInternal;
        extTempo.store(0.0f);
        return { knobTempo(intTempo), "SYNC OFF: INTERNAL TEMPO" };
    }
    if (syncSource() == syncInternal)
        intTempo = tempo;
    sync.store(syncDaw);
    lastSync = syncDaw;
    return { tempoKnobTarget(tempo, intTempo), "SYNC: DAW TEMPO" };
}
} // namespace vx
