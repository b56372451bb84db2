#include "Instruments.h"

namespace vx
{
const char* const instNames[numInstruments] = {
    "Bass Drum", "Snare Drum",    "Low Tom",     "Mid Tom", "Hi Tom", "Rim Shot",
    "Hand Clap", "Closed Hi-Hat", "Open Hi-Hat", "Crash",   "Ride",
};

const char* const instShorts[numRows] = { "BD", "SD", "LT", "MT", "HT", "RS", "CP", "CH", "OH", "CC", "RC", "AC" };

const char* const auxNames[numSounds] = {
    "Bass Drum", "Snare Drum", "Low Tom", "Mid Tom", "Hi Tom", "Rim Shot", "Hand Clap", "Hi-Hat", "Crash", "Ride",
};
} // namespace vx
