/*
 * Describes the hip-hop style as constant data: three palettes, each pairing preset names with
 * lists of 'ROW:' figures that give sixteen step characters per named row, then the style's own
 * three figure lists and nine number ranges. In a figure, '-' keeps what a grid already has and
 * any other character, '.' included, replaces it, so a row written out in full replaces the whole
 * row. The kick list is written once and is the first list of all three palettes. Every other list
 * belongs to one palette.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Boom-bap kick figures: the one, then syncopations that leave 2 and 4 to the snare.
const Choices kicks { "BD:X.........X.....", "BD:X......x..X.....", "BD:X..x......X.....", "BD:X.X.......X..x..",
                      "BD:X.........X..x..", "BD:X.......X.X.....", "BD:X......xX.....x.", "BD:X.........X...x.",
                      "BD:X..X......X..X..", "BD:X.x...x...X.....", "BD:X.........Xx....", "BD:X.....x...X....x",
                      "BD:X.x.......X....x", "BD:X......x...X....", "BD:X.....X.x.......", "BD:X..x...x..X.....",
                      "BD:Xx........X..x..", "BD:X......X.x......" };

// Boom bap: a heavy snare, eighth hats, the odd rim shot.
const Palette boomBap { { "BRONX", "BLOCK", "BOOM", "DUSTY", "CRATE", "TAPE", "VINYL", "GOLDEN", "BACKPACK" },
                        { kicks,
                          { "SD:....X.......X...", "SD:....X.......X..x", "SD:....X......xX...", "SD:....X..x....X...",
                            "SD:....X.......X.x.", "SD:....X....x..X..." },
                          { "", "", "CP:....x.......x..." },
                          { "CH:x.x.x.x.x.x.x.x.", "CH:x.x.x.x.x.x.x.x. OH:..............x.", "CH:X.x.X.x.X.x.X.x.",
                            "CH:x.x.x.xxx.x.x.xx", "CH:x.xxx.x.x.xxx.x." },
                          { "", "RS:......x.......x.", "RS:..x.......x..x..", "RS:.......x......x.",
                            "OH:.......x........" } } };

// Laid back: the snare on the backbeat, often under a clap, eighth hats or a ride, space around the kick.
const Palette laidBack { { "WESTSIDE", "PARK", "CORNER", "SUBWAY", "STOOP" },
                         { kicks,
                           { "SD:....X.......X... CP:....x.......x...", "SD:....X.......X...",
                             "SD:....X.......X..x CP:....x.......x...", "SD:....X..x....X..." },
                           { "CH:x.x.x.x.x.x.x.x.", "CH:X.x.X.x.X.x.X.x.", "CH:x.xxx.xxx.xxx.xx",
                             "RC:x.x.x.x.x.x.x.x. CH:....x.......x...", "CH:x.x.x.x.x.x.x.xx OH:......x........." },
                           { "", "OH:..............x.", "LT:.............x..", "RS:..x.....x.x....." } } };

// Gritty: snare ghost notes, a flammed backbeat now and then, rim shots in the gaps.
const Palette gritty { { "EASTSIDE", "UPTOWN", "ALLEY", "CYPHER", "MIXTAPE" },
                       { kicks,
                         { "SD:....X.......X...", "SD:....X......xX..x", "SD:....X..x.x..X...",
                           "SD:....X.......X... CP:....x.......x...", "SD:....*.......X..." },
                         { "CH:x.x.x.x.x.x.x.x.", "CH:xxx.x.xxx.x.x.x.", "CH:x.x.x.x.x.x.x.x. OH:......x.........",
                           "CH:X.xxX.x.X.xxX.x." },
                         { "", "RS:..x.....x.x.....", "RS:.......x.......x", "RS:..x..x.......x.." },
                         { "", "AC:....x.......x..." } } };
} // namespace

// The Style is a function-local static, built on the first call and shared by every later call.
// C++ makes that initialization happen once, also across threads, so the returned reference never
// dangles.
const Style& hipHop()
{
    // The first figure list adds single hits with '-' rows, e.g. 'BD:-------x--------' puts a
    // normal kick on step 7, or swaps whole rows, e.g. its last figure sets an eighth-note ride
    // and empties the closed hat. Every figure of the second list leaves steps 0 to 7 alone;
    // 'SD:-------------..* BD:-------------.x.' clears snare steps 13 and 14, flams step 15, and
    // keeps a kick only on step 14 of those three. Each figure of the third list puts a crash on
    // step 0 and may empty rows such as the hats.
    static const Style style {
        { boomBap, laidBack, gritty },
        { "BD:-------x--------", "BD:--x-------------", "BD:--------------x-", "BD:-----------x----",
          "SD:-------x--------", "SD:---------------x", "OH:..............x.", "CH:xxxxxxxxxxxxxxxx",
          "CH:x.x.x.x.x.x.x.x.", "RS:---x-------x----", "CP:....x.......x...",
          "RC:x.x.x.x.x.x.x.x. CH:................" },
        { "SD:-------------.xX BD:-------------.x.", "SD:-------------..* BD:-------------.x.",
          "BD:--------X.x..xx. SD:------------X..X", "LT:--------------xX MT:-------------x.. SD:------------X...",
          "SD:--------x.x.X.xX", "CH:------------.... OH:------------x... SD:------------X.X*",
          "SD:------------X..X RS:------------.xx." },
        { "CC:x............... CP:................ SD:...............X",
          "CC:x............... CH:................ OH:................ RC:x.x.x.x.x.x.x.x.", "CC:x...............",
          "CC:x............... OH:................ CH:--------........ SD:-------------x.X",
          "CC:x............... BD:X..............." },
        { { 0.76, 0.95 },
          { 0.30, 0.60 },
          { -4, 0 },
          { -4, 0 },
          { 0.35, 0.65 },
          { 0.55, 0.75 },
          { 0.50, 0.70 },
          { 0.12, 0.28 },
          { 0.25, 0.45 } }
    };
    return style;
}
} // namespace factory
