#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Acid: a straight four-on-the-floor under sixteenth hats, accents that follow a bass line's push.
const Palette acidHouse { { "SMILEY", "RAVE", "ACID", "PHUTURE", "SQUELCH" },
                          { { "BD:X...X...X...X...", "BD:X...X...X...X..x", "BD:X...X...X...X.x." },
                            { "CH:xxxxxxxxxxxxxxxx", "CH:xxXxxxXxxxXxxxXx", "CH:XxxXxxXxxXxxXxXx",
                              "CH:xxxxxxxxxxxxxxxx OH:..x...x...x...x." },
                            { "CP:....x.......x...", "SD:....x.......x...", "CP:....x.......x... SD:....x.......x..." },
                            { "AC:x..x..x..x..x.x.", "AC:..x...x...x...x.", "AC:...x..x....x..x.",
                              "AC:x..x..x...x..x.." },
                            { "", "RS:.x..x..x..x..x..", "LT:...x......x.....", "RC:..x...x...x...x." } } };
} // namespace

const Style& acid()
{
    static const Style style { { acidHouse },
                               { "BD:---------------x", "OH:..x...x...x...x.", "CH:XxxXxxXxxXxxXxXx",
                                 "CP:-------x--------", "AC:x.x..x.x..x.x..x", "RS:---x-------x----",
                                 "SD:---------------x" },
                               { "SD:------------xxxX", "SD:--------x.x.xxxX CH:--------x.x.x.x.",
                                 "BD:------------XXXX SD:---------------*", "CP:------------xxxx BD:------------X..." },
                               { "CC:x............... CH:--------........ OH:................",
                                 "CC:x............... CP:................ SD:................",
                                 "CC:x............... AC:................ RC:x.x.x.x.x.x.x.x." },
                               { { 0.45, 0.65 },
                                 { 0.60, 0.90 },
                                 { -2, 2 },
                                 { -1, 2 },
                                 { 0.40, 0.70 },
                                 { 0.60, 0.78 },
                                 { 0.62, 0.80 },
                                 { 0.25, 0.50 },
                                 { 0.30, 0.55 } } };
    return style;
}
} // namespace factory
