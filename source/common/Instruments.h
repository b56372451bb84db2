#pragma once

namespace vx
{
inline constexpr int numInstruments = 11;

enum Instrument : int
{
    BD = 0,
    SD,
    LT,
    MT,
    HT,
    RS,
    CP,
    CH,
    OH,
    CC,
    RC
};

inline constexpr int numRows = 12; // pattern rows: the eleven instruments and the accent row
inline constexpr int accentRow = 11;

// Own output buses, one per sound; the two hi-hats share one.
inline constexpr int numSounds = 10;

// The output sound of an instrument: CH and OH share the hi-hat output.
constexpr int soundOf(int inst) noexcept
{
    return inst <= CH ? inst : inst - 1;
}

// Which instruments take a flam and which take the strong level.
inline constexpr int flammable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };
inline constexpr int accentable[numInstruments] = { 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };

// The names people read: full ones ("Bass Drum") for the instruments, short ones ("BD" .. "RC", "AC") for every
// pattern row, and the own outputs' names, which are also the names of their buses.
inline constexpr const char* instNames[numInstruments] = {
    "Bass Drum", "Snare Drum",    "Low Tom",     "Mid Tom", "Hi Tom", "Rim Shot",
    "Hand Clap", "Closed Hi-Hat", "Open Hi-Hat", "Crash",   "Ride",
};
inline constexpr const char* instShorts[numRows] = { "BD", "SD", "LT", "MT", "HT", "RS",
                                                     "CP", "CH", "OH", "CC", "RC", "AC" };
inline constexpr const char* auxNames[numSounds] = {
    "Bass Drum", "Snare Drum", "Low Tom", "Mid Tom", "Hi Tom", "Rim Shot", "Hand Clap", "Hi-Hat", "Crash", "Ride",
};
} // namespace vx
