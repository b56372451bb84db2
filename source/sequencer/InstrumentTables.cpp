/*
 * Defines the name tables declared in InstrumentTables.h, in pattern-row order, with AC last at
 * accentRow.
 */
#include "InstrumentTables.h"

namespace vx
{
const char* const instNames[numInstruments] = {
    "Bass Drum", "Snare Drum",    "Low Tom",     "Mid Tom", "Hi Tom", "Rim Shot",
    "Hand Clap", "Closed Hi-Hat", "Open Hi-Hat", "Crash",   "Ride",
};

const char* const instShorts[numRows] = { "BD", "SD", "LT", "MT", "HT", "RS", "CP", "CH", "OH", "CC", "RC", "AC" };
} // namespace vx
