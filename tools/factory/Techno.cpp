#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
const Choices fourOnTheFloor { "BD:X...X...X...X...", "BD:X...X...X...X...", "BD:X...X...X...X..x",
                               "BD:X...X...X...X.x.", "BD:X...X...X..xX..." };

// Peak time: driving sixteenths, claps on the backbeat, a little tom and rim play.
const Palette peak { { "HANGAR", "NIGHT", "CHROME", "MACHINE", "STATIC" },
                     { fourOnTheFloor,
                       { "CH:xxXxxxXxxxXxxxXx", "CH:xx.xxx.xxx.xxx.x OH:..x...x...x...x.",
                         "CH:xxXxxxXxxxXxxxXx OH:..............x.", "CH:x.X.x.X.x.X.x.X.", "CH:xxX.xxX.xxX.xxX.",
                         "CH:.xX..xX..xX..xX. OH:......x.......x." },
                       { "CP:....x.......x...", "CP:....x.......x... SD:............x...", "CP:............x...",
                         "SD:....x.......x... CP:....x.......x..." },
                       { "", "LT:.........x.x...x", "RS:.x........x.....", "LT:...x..x.......x.", "MT:.......x.......x",
                         "HT:......x.......x. LT:...x.......x....", "RS:...x......x..x.." },
                       { "", "", "RC:..x...x...x...x.", "AC:..x...x...x...x." } } };

// Hard and industrial: rumbling kick ghosts, relentless hats, claps only on 4, accents that pump.
const Palette hard { { "BERLIN", "IRON", "CONCRETE", "PISTON", "STEEL", "BUNKER", "WAREHOUSE" },
                     { { "BD:X...X...X...X...", "BD:X..xX..xX..xX..x", "BD:X...X.x.X...X.x.", "BD:X...X...X...X.xx",
                         "BD:X..xX...X..xX..." },
                       { "CH:xxXxxxXxxxXxxxXx", "CH:xxXxxxXxxxXxxxXx OH:......x.......x.",
                         "CH:..X...X...X...X. RC:x.x.x.x.x.x.x.x.", "CH:xxxxxxxxxxxxxxxx", "CH:XxXxXxXxXxXxXxXx" },
                       { "", "CP:............x...", "CP:....x.......x...", "SD:............X... CP:............x..." },
                       { "", "RS:.x........x.....", "LT:..x.......x.....", "HT:..x.......x..... MT:......x.......x.",
                         "LT:x..x..x..x..x...", "RS:..x..x..x..x..x." },
                       { "", "AC:..x...x...x...x.", "AC:x...x...x...x..." } } };

// Minimal and tool-like: off-beat hats, rim figures that carry the groove, a lone clap.
const Palette minimal { { "CIRCUIT", "SIGNAL", "GRID", "ROTOR" },
                        { fourOnTheFloor,
                          { "CH:..X...X...X...X.", "CH:.xX..xX..xX..xX.", "OH:..x...x...x...x. CH:x...x...x...x...",
                            "CH:x.xxx.x.x.xxx.x.", "CH:..X...X...X...X. OH:..............x." },
                          { "RS:...x..x....x..x.", "RS:x..x..x..x..x...", "RS:.x..x...x..x....", "RS:......x..x...x..",
                            "RS:......x...x....." },
                          { "", "", "CP:............x...", "CP:....x.......x..." },
                          { "", "LT:..........x.....", "MT:...x.......x....", "HT:.......x......x.",
                            "LT:.......x........ MT:..............x." } } };

// Hypnotic: figures of three steps turning against the four-four kick.
const Palette hypnotic { { "ORBIT", "NEON", "TUNNEL" },
                         { fourOnTheFloor,
                           { "CH:xxX.xxX.xxX.xxX.", "CH:x.xxx.xxx.xxx.xx OH:..x...x...x...x.",
                             "CH:..X...X...X...X. OH:..............x.", "CH:xxxxxxxxxxxxxxxx OH:..x.......x....." },
                           { "MT:..x..x..x..x..x.", "HT:.x..x..x..x..x..", "LT:...x..x..x..x..x", "RS:..x..x..x..x..x.",
                             "LT:x..x..x..x..x..." },
                           { "", "RS:.x........x.....", "RS:......x.......x." },
                           { "", "CP:............x...", "CP:....x.......x..." },
                           { "", "", "AC:..x..x..x..x..x." } } };

// Detroit: ride cymbals, handclaps on the backbeat, toms answering like congas.
const Palette detroit { { "DETROIT" },
                        { { "BD:X...X...X...X...", "BD:X...X...X...X..x", "BD:X...X..xX...X..." },
                          { "RC:x.x.x.x.x.x.x.x. CH:.x.x.x.x.x.x.x.x", "RC:..x...x...x...x. CH:xxxxxxxxxxxxxxxx",
                            "CH:x.xxx.xxx.xxx.xx OH:..x...x...x...x.", "RC:x...x...x...x... CH:..X...X...X...X." },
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
        { { 0.40, 0.62 },
          { 0.50, 0.80 },
          { -3, 2 },
          { -2, 3 },
          { 0.40, 0.70 },
          { 0.60, 0.80 },
          { 0.60, 0.76 },
          { 0.30, 0.55 },
          { 0.35, 0.60 } }
    };
    return style;
}
} // namespace factory
