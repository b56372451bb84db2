#pragma once

// Positions in soundParamIds(): where each sound parameter's raw value is cached.
namespace vx::sp
{
enum SoundParam : int
{
    bdTune,
    bdLevel,
    bdAttack,
    bdDecay,
    sdTune,
    sdLevel,
    sdDecay,
    sdSnappy,
    ltTune,
    ltLevel,
    ltDecay,
    mtTune,
    mtLevel,
    mtDecay,
    htTune,
    htLevel,
    htDecay,
    rsLevel,
    cpLevel,
    rsTune,
    cpTune,
    hhTune,
    hhLevel,
    chDecay,
    ohDecay,
    ccLevel,
    rcLevel,
    ccTune,
    rcTune,
    totalAccent,
    tempo,
    volume,
    ccDecay,
    rcDecay,
    count
};

// Level and tune of each instrument; the two hi-hats share theirs.
inline constexpr SoundParam levelOf[] = { bdLevel, sdLevel, ltLevel, mtLevel, htLevel, rsLevel,
                                          cpLevel, hhLevel, hhLevel, ccLevel, rcLevel };
inline constexpr SoundParam tuneOf[] = { bdTune, sdTune, ltTune, mtTune, htTune, rsTune,
                                         cpTune, hhTune, hhTune, ccTune, rcTune };
} // namespace vx::sp
