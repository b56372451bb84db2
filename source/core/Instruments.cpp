/*
 * Names each sound's own output, indexed by sound number.
 */
#include "Instruments.h"

namespace vx
{
const char* const auxNames[numSounds] = {
    "Bass Drum", "Snare Drum", "Low Tom", "Mid Tom", "Hi Tom", "Rim Shot", "Hand Clap", "Hi-Hat", "Crash", "Ride",
};
} // namespace vx
