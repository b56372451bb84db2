#pragma once

#include <string>

namespace vx
{
// A MIDI note as the MIDI page shows it: the number, a blank and its sharp name with the octave, middle C being C3
// ("36 C1", "60 C3", "127 G8").
std::string noteText(int note);
} // namespace vx
