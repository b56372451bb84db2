#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Four on the floor, pushed now and then by a sixteenth before a beat.
const Choices fourOnTheFloor { "BD:X...X...X...X...", "BD:X...X...X...X...", "BD:X...X...X...X..x",
                               "BD:X...X...X...X.x.", "BD:X...X...X..xX...", "BD:X...X..xX...X..." };
// The rumble under hard techno: ghost kicks on the sixteenths after the beat.
const Choices rumble { "BD:X..xX..xX..xX..x", "BD:X.x.X...X.x.X...", "BD:X..xX...X..xX...",
                       "BD:X...X.xxX...X.xx", "BD:Xx..X...Xx..X...", "BD:X..xX..xX...X..." };
// The ride ticking along the off-beats, or left out.
const Choices rides { "", "RC:..x...x...x...x.", "RC:x.x.x.x.x.x.x.x.", "RC:..x...x...x...xx" };

// Peak time: hats leaning on the off-beats over a deep kick, a clap late in the bar, percussion in syncopated loops.
const Palette peak { { "HANGAR", "NIGHT", "CHROME", "MACHINE", "STATIC" },
                     { fourOnTheFloor,
                       { "CH:..X...X...X...X.", "CH:x.X.x.X.x.X.x.X.", "CH:.xX..xX..xX..xX.", "CH:xxX.xxX.xxX.xxX.",
                         "CH:..X...X...X..xX." },
                       rides,
                       { "CP:............x...", "CP:....x.......x...", "", "CP:............x..x" },
                       { "RS:...x..x....x..x.", "RS:.x..x..x..x..x..", "LT:.........x.x...x", "MT:.......x.......x",
                         "HT:...x.......x....", "" },
                       { "", "", "AC:..x...x...x...x." } } };

// Hard and industrial: rumbling kick ghosts, relentless hats, low toms pounding, a clap on the last beat or none.
const Palette hard { { "BERLIN", "IRON", "CONCRETE", "PISTON", "STEEL", "BUNKER", "WAREHOUSE" },
                     { rumble,
                       { "CH:xxXxxxXxxxXxxxXx", "CH:..X...X...X...X.", "CH:.xX..xX..xX..xX.",
                         "CH:xxXxxxXxxxXxxxXx OH:......x.......x.", "CH:x.X.x.X.x.X.x.X." },
                       rides,
                       { "", "CP:............x...", "" },
                       { "LT:x..x..x..x..x...", "LT:..x.......x.....", "HT:..x.......x..... MT:......x.......x.",
                         "RS:..x..x..x..x..x.", "LT:...x...x...x...x" } } };

// Minimal and tool-like: off-beat hats, rim figures that carry the groove, a lone clap.
const Palette minimal { { "CIRCUIT", "SIGNAL", "GRID", "ROTOR" },
                        { fourOnTheFloor,
                          { "CH:..X...X...X...X.", "CH:.xX..xX..xX..xX.", "CH:x.X.x.X.x.X.x.X.", "CH:x.xxx.x.x.xxx.x.",
                            "CH:..X...X...X...X. OH:..............x." },
                          { "RS:...x..x....x..x.", "RS:x..x..x..x..x...", "RS:.x..x...x..x....", "RS:......x..x...x..",
                            "RS:......x...x....." },
                          { "", "", "CP:............x...", "CP:....x.......x..." },
                          { "", "LT:..........x.....", "MT:...x.......x....", "HT:.......x......x.",
                            "LT:.......x........ MT:..............x." },
                          rides } };

// Hypnotic: figures of three steps turning against the four-four kick.
const Palette hypnotic { { "ORBIT", "NEON", "TUNNEL" },
                         { fourOnTheFloor,
                           { "CH:xxX.xxX.xxX.xxX.", "CH:..X...X...X...X.", "CH:..X...X...X...X. OH:..............x.",
                             "CH:.xX..xX..xX..xX." },
                           { "MT:..x..x..x..x..x.", "HT:.x..x..x..x..x..", "LT:...x..x..x..x..x", "RS:..x..x..x..x..x.",
                             "LT:x..x..x..x..x..." },
                           { "", "RS:.x........x.....", "RS:......x.......x." },
                           { "", "CP:............x...", "CP:....x.......x..." },
                           rides,
                           { "", "", "AC:..x...x...x...x." } } };

// Detroit: ride cymbals, handclaps on the backbeat, toms answering like congas.
const Palette detroit { { "DETROIT" },
                        { { "BD:X...X...X...X...", "BD:X...X...X...X..x", "BD:X...X..xX...X..." },
                          { "RC:x.x.x.x.x.x.x.x. CH:..X...X...X...X.", "RC:..x...x...x...x. CH:x.X.x.X.x.X.x.X.",
                            "RC:..x...x...x...x. CH:.xX..xX..xX..xX.", "RC:x...x...x...x... CH:..X...X...X...X." },
                          { "CP:....x.......x...", "SD:....x.......x... CP:....x.......x...", "CP:....x.......x..x",
                            "CP:....x..x....x..." },
                          { "LT:..x.....x..x.... MT:......x.......x.", "HT:...x......x..... MT:.......x.......x",
                            "RS:.......x.......x", "LT:.......x..x....." } } };
} // namespace

const Style& techno()
{
    static const Style style {
        { peak, hard, minimal, hypnotic, detroit },
        { "BD:---------------x", "BD:--------------x-", "BD:-----------x----", "OH:.......x.......x",
          "CH:.x.x.x...x.x.x..", "CP:--x-------------", "CP:---------x-----x", "RS:-----------x--x-",
          "OH:..x...x...x...x.", "CH:x.x.x.x.x.x.x.x.", "LT:-------x------x-", "RC:..x...x...x...x.",
          "AC:..x...x...x...x." },
        { "BD:------------X... SD:---------------X CP:----------xxxxxx", "BD:------------X... SD:----------xxxxX*",
          "BD:------------X... HT:------------xx.. MT:--------------x. LT:---------------X",
          "BD:--------X.X.X.X. SD:---------------X CH:--------........",
          "BD:------------XXXX CH:------------.... SD:---------------*", "SD:--------x.x.xxxX CH:--------x.x.x.x.",
          "RS:------------xxxx LT:---------------X",
          "CP:------------x.xx OH:--------------x. BD:------------X... SD:---------------X",
          "LT:---------x--x..x MT:-----------x.x.. SD:---------------X" },
        { "CC:x............... CH:--------........ SD:..............xX",
          "CC:x............... CH:................ OH:................ RC:x.x.x.x.x.x.x.x.",
          "CC:x............... CP:................ SD:................ RS:................ MT:...............X",
          "CC:x............... LT:................ MT:................ HT:................ AC:..x...x...x...x.",
          "CC:x............... BD:X...X...X...X.XX" },
        { { 0.55, 0.75 },
          { 0.55, 0.85 },
          { -4, 0 },
          { -2, 3 },
          { 0.40, 0.70 },
          { 0.60, 0.80 },
          { 0.60, 0.76 },
          { 0.20, 0.45 },
          { 0.30, 0.55 } }
    };
    return style;
}
} // namespace factory
