/*
 * Defines the electro genre's Style in the same shape as the other genres. It has two palettes
 * with six part lists each, and the palette is chosen by the words of a slot's name. These are
 * followed by variation overlays, fills, intros and nine pairs of numbers. Main beats come from
 * one figure of each part list of the palette. composeMain then keeps a beat only when it differs
 * from every earlier slot's main beat in at least four cells, and it throws after 2000 attempts
 * that fail to find one.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Machine-funk kicks: syncopated, never on the clap.
const Choices electroKicks {
    "BD:X.....X...X.....", "BD:X..X..X...X.....", "BD:X.....X....X.X..", "BD:X.....X.X.......",
    "BD:X..X......X..X..", "BD:X..X....X.X.....", "BD:X.....X...X...x.", "BD:X.x...X.......X."
};
// Hats that leave the kick and the toms room: eighths, skips and the odd run of sixteenths.
const Choices electroHats { "CH:x.x.x.x.x.x.x.x.", "CH:x.xxx.x.x.xxx.x.", "CH:..x...x...x...x.",
                            "CH:x.x.x.xxx.x.x.xx", "CH:X.x.X.x.X.x.X.x.", "CH:xxxxxxxxxxxxxxxx" };

// Robot funk: the clap on 2 and 4, tight hats, a tom melody now and then.
const Palette machineFunk {
    { "ROBOT", "PLANET", "ZERO", "DROID", "SPACE" },
    { electroKicks,
      { "CP:....x.......x...", "CP:....x.......x... SD:....x.......x...", "SD:....X.......X... CP:....x.......x..." },
      electroHats,
      { "", "LT:..........x..... MT:......x......... HT:..x.............", "HT:...........x..x. MT:.............x..",
        "LT:...x.......x....", "MT:.......x......x." },
      { "", "RS:..x..x......x...", "RS:.......x.....x.." },
      { "", "AC:x.....x...x.....", "AC:x...x...x...x..." } }
};

// Laser electro: tom answers on every bar and rim shots ticking.
const Palette laser { { "LASER", "CYBER", "VECTOR" },
                      { electroKicks,
                        { "CP:....x.......x...", "SD:....X.......X... CP:....x.......x...", "CP:....x.......x..x" },
                        electroHats,
                        { "HT:..x.....x....... MT:.....x.......x.. LT:...........x...x",
                          "HT:...x.......x.... LT:.......x.......x", "MT:..x...x...x..... LT:.............x.." },
                        { "", "RS:.x..x..x...x..x.", "RS:...x......x....." },
                        { "", "AC:x..x..x...x..x.." } } };
} // namespace

// Returns the same object on every call; it is built the first time and never changed.
const Style& electro()
{
    // A name with LASER, CYBER or VECTOR among its words gets the laser palette, where the first
    // of the name's words that matches any palette decides. Every figure in laser's tom list holds
    // toms, so each laser main beat is built with one. Each variation is two different overlays
    // from the nine listed next, which gives 36 possible pairs.
    static const Style style {
        { machineFunk, laser },
        { "BD:--x-------------", "BD:-----------x----", "BD:--------------x-", "OH:......x.......x.",
          "CH:x.xxx.xxx.xxx.xx", "RS:---x-------x----", "HT:-----------x----", "LT:---------------x",
          "AC:x.....x...x....." },
        { "BD:------------X... HT:------------xx.. MT:--------------x. LT:---------------X",
          "SD:-------------xxX CP:-------------xx.", "CP:------------xxxx BD:------------X..X",
          "HT:--------x.x..... MT:------------x.x. LT:---------------X SD:---------------X",
          "BD:--------X.X.X.XX CH:--------........" },
        { "CC:x............... CP:................ SD:................ MT:...............X",
          "CC:x............... CH:--------........",
          "CC:x............... LT:................ MT:................ HT:................ RS:................",
          "CC:x............... BD:X.......X......." },
        { { 0.70, 0.86 },
          { 0.20, 0.50 },
          { -4, 0 },
          { -2, 2 },
          { 0.40, 0.70 },
          { 0.55, 0.70 },
          { 0.55, 0.72 },
          { 0.15, 0.30 },
          { 0.30, 0.50 } }
    };
    return style;
}
} // namespace factory
