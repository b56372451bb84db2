/*
 * Renders the patterns of an export choice as a MIDI clip. renderClip fixes the channel and tempo,
 * then hands each exported pattern to renderPattern. That function appends the pattern's notes and
 * returns the tick where the next pattern begins, so the patterns sit end to end. tidy then merges
 * doubled hits and trims each note's end against the next start of its note and the clip's end.
 */
#include "MidiClip.h"

#include "MidiBytes.h"
#include "StepTiming.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx
{
namespace
{
constexpr double microsPerMinute = 60'000'000.0;
constexpr int normalVelocity = 90;
constexpr int loudVelocity = 127;
constexpr double noteFraction = 0.9;

int roundedTick(double tick) noexcept
{
    return static_cast<int>(std::lround(tick));
}

// Appends the notes of one pattern starting at tick start and returns the tick where the next one starts.
int renderPattern(const Pattern& p, int start, const MidiSettings& midi, std::vector<ClipNote>& notes)
{
    // At 4 steps per quarter a step is 960 / 4 = 240 ticks.
    const double stepTicks = ticksPerQuarter / timing::stepsPerQuarter(p.scaleIndex());
    const int length = p.length();
    const int shuffle = p.shuffleAmount();
    const std::uint32_t accents = p.rows[accentRow].load();
    for (int k = 0; k < length; ++k)
    {
        // Only odd steps move, later by shufflePerUnit × stepTicks × shuffle ticks.
        const double swing = k % 2 == 1 ? timing::shufflePerUnit * stepTicks * shuffle : 0.0;
        const double on = start + k * stepTicks + swing;
        const bool accented = Pattern::has(accents, k);
        for (int i = 0; i < numInstruments; ++i)
        {
            const auto row = static_cast<std::size_t>(i);
            if (!Pattern::has(p.rows[row].load(), k))
                continue;
            const bool loud = accented || Pattern::has(p.strong[row].load(), k);
            // On and off are rounded separately. With 240-tick steps the note lasts 216 ticks. The
            // note number is masked to 0..127 so it stays a valid index into tidy's nextOn table.
            notes.push_back(ClipNote { roundedTick(on), roundedTick(on + noteFraction * stepTicks),
                                       midi.notes[row].load() & midibyte::maxData,
                                       loud ? loudVelocity : normalVelocity });
        }
    }
    // 12 steps of 240 ticks fill exactly 3 quarters (2880 ticks). 13 steps make 3120 ticks, which
    // rounds up to 4 quarters, 3840 ticks.
    const auto quarters = static_cast<int>(std::ceil(length * stepTicks / ticksPerQuarter));
    return start + quarters * ticksPerQuarter;
}

// Merges hits of one note at one tick, then ends each note no later than the next start of its note and the clip.
void tidy(std::vector<ClipNote>& notes, int end)
{
    std::vector<ClipNote> kept;
    kept.reserve(notes.size());
    for (const ClipNote& n : notes)
    {
        // The scan runs back from the newest kept note and stops at the first note that starts
        // earlier or has the same note number. Only a same-note match at the same tick is merged.
        auto same = std::find_if(kept.rbegin(), kept.rend(),
                                 [&n](const ClipNote& k) { return k.on < n.on || k.note == n.note; });
        if (same != kept.rend() && same->on == n.on)
            same->velocity = std::max(same->velocity, n.velocity);
        else
            kept.push_back(n);
    }

    // Each note number holds the next start of that note, beginning at the clip end. Walking
    // backwards caps every off at that start: a 36 at 0 ending at 216, followed by a 36 at 120,
    // now ends at 120.
    std::array<int, midibyte::maxData + 1> nextOn {};
    nextOn.fill(end);
    for (auto n = kept.rbegin(); n != kept.rend(); ++n)
    {
        auto& next = nextOn[static_cast<std::size_t>(n->note)];
        n->off = std::min(n->off, next);
        next = n->on;
    }
    notes = std::move(kept);
}
} // namespace

int microsPerQuarter(double tempo) noexcept
{
    // A NaN would pass through clamp unchanged, so it is mapped to the slowest tempo first. At 120
    // BPM the result is 500000 microseconds.
    const double bpm =
        std::isnan(tempo) ? timing::minTempo : std::clamp<double>(tempo, timing::minTempo, timing::maxTempo);
    return static_cast<int>(std::lround(microsPerMinute / bpm));
}

MidiClip renderClip(const ExportSource& source, int choice)
{
    MidiClip clip;
    clip.channel = std::clamp(source.midi.tx.load(), MidiSettings::minChannel, MidiSettings::maxChannel);
    clip.microsPerQuarter = microsPerQuarter(source.tempo);
    for (const int p : exportedPatterns(source.memory, source.play, choice))
        clip.length =
            renderPattern(source.memory.patterns[static_cast<std::size_t>(p)], clip.length, source.midi, clip.notes);
    // Tidying runs once after every pattern, so trimming crosses pattern boundaries and uses the
    // final length.
    tidy(clip.notes, clip.length);
    return clip;
}
} // namespace vx
