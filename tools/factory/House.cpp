/*
 * Describes the house style as constant data: five palettes of preset names and lists of 'ROW:'
 * figures, then the style's own three figure lists and nine number ranges. Every kick figure in
 * the palettes plays strong on each beat, steps 0, 4, 8 and 12. Every open-hat figure there plays
 * the off-beats, steps 2, 6, 10 and 14. Two lists are named: fourOnTheFloor, used by deep and
 * soulful, and offBeatHats, used by soulful. All the rest are written inline.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Each figure keeps the strong quarter-note kick and adds at most one normal pickup, on step 15,
// 14 or 11 (the 'a' of 4, the '+' of 4 or the 'a' of 3). The plain figure is listed twice.
const Choices fourOnTheFloor { "BD:X...X...X...X...", "BD:X...X...X...X...", "BD:X...X...X...X..x",
                               "BD:X...X...X...X.x.", "BD:X...X...X..xX..." };
// Open hats on every off-beat, closed hats filling the sixteenths between them.
const Choices offBeatHats { "OH:..x...x...x...x. CH:xx.xxx.xxx.xxx.x", "OH:..x...x...x...x. CH:.x.x.x.x.x.x.x.x",
                            "OH:..x...x...x...x. CH:...x...x...x...x", "OH:..x...x...x...x. CH:x..xx..xx..xx..x" };

// Chicago jack: claps on 2 and 4 with pickups, busy hats, rim shots skipping around.
const Palette jackin { { "CHICAGO", "JACKIN", "WAREHSE", "CLUB" },
                       { { "BD:X...X...X...X...", "BD:X...X...X...X.x.", "BD:X...X...X..xX...", "BD:X...X..xX...X..x" },
                         { "CP:....x.......x...", "CP:....x.......x..x", "SD:....X.......X... CP:....x.......x...",
                           "CP:....x..x....x..." },
                         { "OH:..x...x...x...x. CH:xx.xxx.xxx.xxx.x", "OH:..x...x...x...x. CH:.x.x.x.x.x.x.x.x",
                           "OH:..x...x...x...x. CH:x.x.x.x.x.x.x.x.", "OH:..x...x...x...x. CH:X...X...X...X..." },
                         { "", "RS:...x..x....x..x.", "RS:..x..x....x..x..",
                           "LT:...x......x..... MT:......x.......x." },
                         { "", "RC:x.x.x.x.x.x.x.x." } } };

// Deep: soft rim shots and claps, lazy hats, a ride washing over it.
const Palette deep { { "DEEP", "BASEMENT", "MIDNIGHT", "VELVET", "BACKROOM" },
                     { fourOnTheFloor,
                       { "CP:....x.......x...", "CP:....x.......x..x", "SD:....x.......x... RS:....x.......x...",
                         "CP:....x.......x... RS:.......x......x." },
                       { "OH:..x...x...x...x.", "OH:..x...x...x...x. CH:...x...x...x...x",
                         "OH:..x...x...x...x. CH:.x.x.x.x.x.x.x.x", "OH:..x...x...x...x. CH:x...x...x...x..." },
                       { "", "RS:...x.....x....x.", "LT:......x.......x. MT:...x.......x....", "HT:.x.......x...x.." },
                       { "", "RC:x.x.x.x.x.x.x.x.", "RC:..x...x...x...x." } } };

// Soulful and gospel: snare and clap together, toms played like congas.
const Palette soulful { { "GOSPEL", "SOULFUL", "SUNDAY", "PRIDE", "GARAGE" },
                        { fourOnTheFloor,
                          { "SD:....X.......X... CP:....x.......x...", "CP:....x.......x...",
                            "SD:....X.......X..x CP:....x.......x...", "SD:....X......xX..." },
                          offBeatHats,
                          { "LT:...x......x..... MT:......x.......x.", "HT:..x..x....x..x.. LT:.......x.......x",
                            "MT:.x....x..x....x. LT:...x.......x....", "RS:...x..x....x..x." },
                          { "", "RC:x.x.x.x.x.x.x.x." } } };

// Disco: snare backbeat, open hats pumping on the off-beat, the kick on the quarters.
const Palette disco { { "DISCO", "PIANO" },
                      { { "BD:X...X...X...X...", "BD:X...X...X...X.x." },
                        { "SD:....X.......X...", "SD:....X.......X... CP:....x.......x...", "CP:....x.......x..." },
                        { "OH:..x...x...x...x. CH:xx.xxx.xxx.xxx.x", "OH:..x...x...x...x. CH:x...x...x...x...",
                          "OH:..x...x...x...x. CH:.x.x.x.x.x.x.x.x" },
                        { "", "RC:x.x.x.x.x.x.x.x.", "HT:......x.......x.", "RS:.......x.......x",
                          "MT:.............x.. LT:..............x." },
                        { "", "AC:x...x...x...x..." } } };

// Balearic and open-air: loose percussion, congas from the toms, rim shots for the backbeat.
const Palette organic {
    { "BALEARIC", "SUNRISE", "ROOFTOP", "LOFT" },
    { { "BD:X...X...X...X...", "BD:X...X...X...X..x", "BD:X...X...X.x.X..." },
      { "CP:....x.......x...", "SD:....x.......x... RS:....x.......x...", "CP:....x.......x... RS:...x.......x...." },
      { "OH:..x...x...x...x. CH:...x...x...x...x", "CH:x.xxx.xxx.xxx.xx OH:..x...x...x...x.", "OH:..x...x...x...x." },
      { "HT:...x..x....x..x. MT:.......x........", "MT:..x..x....x..x.. LT:.......x.......x",
        "HT:.x..x.x..x..x.x. LT:...x.......x....", "LT:...x......x..... MT:......x.......x." },
      { "", "RC:x.x.x.x.x.x.x.x." } }
};
} // namespace

// Built once as a function-local static and returned by reference, like the other style functions.
const Style& house()
{
    // In the first figure list, '-' rows add one hit, e.g. 'BD:---------------x' adds a pickup
    // kick on step 15, while full rows replace, e.g. 'AC:..x...x...x...x.' accents the off-beats.
    // The second list writes only from step 8 on; its third figure runs a strong kick on 12 into
    // high toms on 12 and 13, the mid tom on 14 and a strong low tom on 15. Each figure of the
    // third list opens with a crash on step 0; its fourth empties all three toms and the rim shot,
    // and its second empties both hats only from step 8.
    static const Style style {
        { jackin, deep, soulful, disco, organic },
        { "BD:---------------x", "BD:--------------x-", "CP:-------x--------", "CP:---------------x",
          "OH:..x...x...x...xx", "CH:xxxxxxxxxxxxxxxx", "CH:.x.x.x.x.x.x.x.x", "RS:---x------x--x--",
          "LT:------x.......x. MT:...x.......x....", "RC:x.x.x.x.x.x.x.x.", "SD:-----------x---x",
          "AC:..x...x...x...x." },
        { "SD:-------------xxX CP:------------x...", "SD:--------x.x.xxxX OH:--------........",
          "BD:------------X... HT:------------xx.. MT:--------------x. LT:---------------X",
          "CP:------------xxxx BD:------------X...", "SD:------------x.x* CH:------------xxxx OH:------------....",
          "LT:---------x..x.x. MT:----------x..x.. SD:---------------X",
          "BD:--------X...X.X. SD:------------x.xX OH:--------........" },
        { "CC:x............... CP:................ SD:..............xX",
          "CC:x............... OH:--------........ CH:--------........",
          "CC:x............... RC:x.x.x.x.x.x.x.x. OH:................",
          "CC:x............... LT:................ MT:................ HT:................ RS:................",
          "CC:x............... BD:X...X...X...X.xx" },
        { { 0.50, 0.70 },
          { 0.30, 0.60 },
          { -2, 1 },
          { -2, 2 },
          { 0.40, 0.70 },
          { 0.60, 0.78 },
          { 0.62, 0.80 },
          { 0.25, 0.45 },
          { 0.35, 0.60 } }
    };
    return style;
}
} // namespace factory
