/*
 * Describes the jungle style as constant data: the amen, rollers and tear-out palettes of preset
 * names and lists of 'ROW:' figures, then the style's own three figure lists and nine number
 * ranges. Every snare figure in the palettes plays steps 4 and 12, beats 2 and 4, strong or
 * flammed ('*'). Every kick figure opens with a strong kick on step 0. Each palette writes all its
 * lists inline.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Chopped breaks: a double kick at the top, snares on 2 and 4 wrapped in ghost notes.
const Palette amen { { "AMEN", "RUDE", "RINSE", "HARDCORE", "RAGGA", "JUNGLE", "BLAZE", "MASSIVE", "DUBPLATE" },
                     { { "BD:X.X.......XX....", "BD:X.X.......X.....", "BD:X.X.......X..x..", "BD:X.X........X....",
                         "BD:X.........XX...." },
                       { "SD:....X..x.x..X..x", "SD:....X......xX...", "SD:....X..x....X.x.", "SD:.x..X..x.x..X..x",
                         "SD:....X.x..x..X...", "SD:....X..x.x.xX.xx", "SD:..x.X..x.x..X..x", "SD:....X..xxx..X.xx" },
                       { "RC:x.x.x.x.x.x.x.x.", "CH:x.x.x.x.x.x.x.x.", "CH:x.x.x.xxx.x.x.xx",
                         "RC:x...x...x...x... CH:..x...x...x...x.", "CH:x.x.x.x.x.x.x.x. OH:..........x....." },
                       { "", "RS:..x.......x.....", "OH:......x.........", "LT:..............x." },
                       { "", "AC:....x.......x..." } } };

// Rollers: a sparse two-step kick under snares that never stop rolling, a ride now and then.
const Palette rollers { { "ROLLER", "LIQUID", "SHADOW", "DARKSIDE", "TEARSTEP", "NINJA" },
                        { { "BD:X.........X.....", "BD:X.........XX....", "BD:X.....x...X.....",
                            "BD:X......x..X....." },
                          { "SD:....X..x.x..X..x", "SD:....X.x..x..X.x.", "SD:....X..xxx..X.xx", "SD:..x.X..x.x..X.xx",
                            "SD:....X.xx.x..X..x" },
                          { "CH:x.x.x.x.x.x.x.x.", "RC:x...x...x...x... CH:..x...x...x...x.", "CH:x.xxx.xxx.xxx.xx",
                            "CH:xxxxxxxxxxxxxxxx" },
                          { "", "RS:.......x.......x", "HT:..........x.....", "OH:..............x." },
                          { "", "AC:x.........x....." } } };

// Tear-out: flammed and doubled snares, driving sixteenth hats.
const Palette tearOut { { "PIRATE", "URBAN", "SOUND", "BASSLINE", "REWIND" },
                        { { "BD:X.........X.....", "BD:X.X.......X.....", "BD:X..x......X.....",
                            "BD:X.X........X...." },
                          { "SD:....*......xX..x", "SD:....X..x....*...", "SD:....X.xx....X.xx", "SD:....*..x.x..X..x",
                            "SD:....X..X....*..x" },
                          { "CH:xxXxxxXxxxXxxxXx", "CH:x.x.x.x.x.x.x.x.", "CH:x.xxx.xxx.xxx.xx OH:..............x." },
                          { "", "LT:..............x.", "RS:..x.......x.....", "MT:.........x......" },
                          { "", "AC:....x.......x...", "AC:x.........x....." } } };
} // namespace

// A function-local static, built on the first call and shared by every later one.
const Style& jungle()
{
    // In the first list, '-' rows add hits, e.g. 'SD:----*-----------' flams the beat-2 snare on
    // step 4, and full rows replace, e.g. 'AC:x.........x.....' accents steps 0 and 10. The second
    // list writes only from step 8: 'SD:------------x*x* BD:------------x.x.' alternates normal
    // and flammed snares over steps 12 to 15, with kicks on 12 and 14. Each figure of the third
    // list opens with a crash on step 0; its last accents every beat, and its fourth empties the
    // closed hat, ride and open hat rows.
    static const Style style {
        { amen, rollers, tearOut },
        { "SD:-------x-x----x-", "SD:-x-------------x", "SD:---------x---xx-", "BD:--x-------------",
          "BD:-----------x----", "BD:--------------x-", "RC:x.xxx.xxx.xxx.xx", "OH:......x.......x.",
          "CH:x.xxx.xxx.xxx.xx", "AC:x.........x.....", "SD:----*-----------" },
        { "SD:--------xxxxXxxX BD:--------X.......", "SD:------------XxX* BD:------------....",
          "SD:--------x.xxx.xX LT:---------------X",
          "HT:------------x... MT:-------------x.. LT:--------------xX SD:------------X...",
          "SD:------------x*x* BD:------------x.x.", "BD:------------X.X. SD:------------.X.X",
          "SD:--------XxxXxxX* CH:--------........" },
        { "CC:x............... SD:.............xxX", "CC:x............... SD:--------........ RC:x.x.x.x.x.x.x.x.",
          "CC:x............... BD:X............... SD:........x.x.xxXX",
          "CC:x............... CH:................ RC:................ OH:................",
          "CC:x............... AC:x...x...x...x..." },
        { { 0.66, 0.84 },
          { 0.45, 0.75 },
          { -5, -1 },
          { 2, 7 },
          { 0.20, 0.45 },
          { 0.60, 0.75 },
          { 0.55, 0.70 },
          { 0.20, 0.40 },
          { 0.30, 0.50 } }
    };
    return style;
}
} // namespace factory
