#pragma once

#include <array>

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

// The sound knobs as the voices see them, copied from the parameters once per block.
// A voice reads its values only when it is triggered.
struct Knobs
{
    std::array<float, numInstruments> level { 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f };
    std::array<float, numInstruments> tune {};
    float bdAttack = 0.5f;
    float bdDecay = 0.5f;
    float sdDecay = 0.5f;
    float sdSnappy = 0.5f;
    std::array<float, 3> tomDecay { 0.5f, 0.5f, 0.5f }; // LT, MT, HT
    float chDecay = 0.4f;
    float ohDecay = 0.5f;
    float ccDecay = 0.6f;
    float rcDecay = 0.6f;
    float totalAccent = 0.5f;
};
} // namespace vx
