#pragma once

#include "Instruments.h"
#include "SoundParams.h"

#include <array>

namespace vx
{
// The sound knobs as the voices see them, copied from the parameters once per block; a new snapshot holds every
// parameter's default. A voice reads its values only when it is triggered.
struct Knobs
{
    static constexpr float initial(sp::SoundParam k) noexcept
    {
        return soundParamTable[static_cast<std::size_t>(k)].defaultValue;
    }
    static constexpr std::array<float, numInstruments> initialPerInstrument(const sp::SoundParam (&of)[numInstruments])
    {
        std::array<float, numInstruments> values {};
        for (int i = 0; i < numInstruments; ++i)
            values[static_cast<std::size_t>(i)] = initial(of[i]);
        return values;
    }

    std::array<float, numInstruments> level = initialPerInstrument(sp::levelOf);
    std::array<float, numInstruments> tune = initialPerInstrument(sp::tuneOf);
    float bdAttack = initial(sp::bdAttack);
    float bdDecay = initial(sp::bdDecay);
    float sdDecay = initial(sp::sdDecay);
    float sdSnappy = initial(sp::sdSnappy);
    std::array<float, 3> tomDecay { initial(sp::ltDecay), initial(sp::mtDecay), initial(sp::htDecay) }; // LT, MT, HT
    float chDecay = initial(sp::chDecay);
    float ohDecay = initial(sp::ohDecay);
    float ccDecay = initial(sp::ccDecay);
    float rcDecay = initial(sp::rcDecay);
    float totalAccent = initial(sp::totalAccent);
};

// The voices' snapshot of the sound parameters' values.
constexpr Knobs knobsOf(const KnobValues& values) noexcept
{
    const auto value = [&](sp::SoundParam k) { return values[static_cast<std::size_t>(k)]; };
    Knobs k;
    for (int i = 0; i < numInstruments; ++i)
    {
        k.level[static_cast<std::size_t>(i)] = value(sp::levelOf[i]);
        k.tune[static_cast<std::size_t>(i)] = value(sp::tuneOf[i]);
    }
    k.bdAttack = value(sp::bdAttack);
    k.bdDecay = value(sp::bdDecay);
    k.sdDecay = value(sp::sdDecay);
    k.sdSnappy = value(sp::sdSnappy);
    k.tomDecay = { value(sp::ltDecay), value(sp::mtDecay), value(sp::htDecay) };
    k.chDecay = value(sp::chDecay);
    k.ohDecay = value(sp::ohDecay);
    k.ccDecay = value(sp::ccDecay);
    k.rcDecay = value(sp::rcDecay);
    k.totalAccent = value(sp::totalAccent);
    return k;
}
} // namespace vx
