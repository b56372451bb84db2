/*
 * Holds the helpers for MidiOutput: velocity scaling, note length from the sample rate, and the
 * pending note-off list. That list is a packed array in play order, and entries leave it by
 * shifting the later ones down.
 */
#include "MidiOutput.h"

#include <algorithm>
#include <cmath>

namespace vx
{
namespace
{
constexpr double maxHitLevel = 1.4; // a strong hit at full total accent
constexpr double maxVelocity = 127.0;
// Keeps the note length a sane int whatever rate a host reports.
constexpr double maxNoteLength = 1 << 24;
} // namespace

int midiVelocity(float vel) noexcept
{
    // Level 1.4 gives 127. Level 0.7 gives 63.5, which rounds to 64 because ties go to even.
    const double v = std::nearbyint(static_cast<double>(vel) / maxHitLevel * maxVelocity);
    // The negated test also catches NaN, so NaN, zero and negative levels all give 1.
    if (!(v >= 1.0))
        return 1;
    return static_cast<int>(std::min(v, maxVelocity));
}

int MidiOutput::lengthFor(double sampleRate) noexcept
{
    // At 44100 Hz the length is 0.05 × 44100 = 2205 samples. A NaN or non-positive rate gives 1.
    const double samples = noteSeconds * sampleRate;
    if (!(samples >= 1.0))
        return 1;
    return static_cast<int>(std::min(samples, maxNoteLength));
}

void MidiOutput::prepare(double sampleRate) noexcept
{
    length = lengthFor(sampleRate);
    // A due of 0, with blockLength 0, makes every pending note-off fall at sample 0 of the next
    // beginBlock.
    for (int i = 0; i < count; ++i)
        noteOffs[i].due = 0;
    blockLength = 0;
}

int MidiOutput::earliestPending() const noexcept
{
    const auto first = noteOffs.begin();
    // On equal dues min_element returns the first, which is the note played earliest.
    return static_cast<int>(
        std::min_element(first, first + count, [](const NoteOff& a, const NoteOff& b) { return a.due < b.due; }) -
        first);
}

void MidiOutput::remove(int index) noexcept
{
    const auto first = noteOffs.begin();
    // Shifting down keeps the remaining records in play order.
    std::copy(first + index + 1, first + count, first + index);
    --count;
}
} // namespace vx
