/*
 * Formats a MIDI note as number, blank, sharp name and octave note / 12 - 2, so 60 gives "60 C3".
 */
#include "NoteName.h"

#include <array>

namespace vx
{
std::string noteText(int note)
{
    static constexpr std::array<const char*, 12> names {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"
    };
    constexpr int lowestOctave = -2;
    return std::to_string(note) + " " + names[static_cast<std::size_t>(note % 12)] +
           std::to_string(note / 12 + lowestOctave);
}
} // namespace vx
