#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// The kick on the quarters with the odd push before a beat, as a bass line would ask for.
const Choices acidKicks { "BD:X...X...X...X...", "BD:X...X...X...X..x", "BD:X...X...X..xX...",
                          "BD:X..xX...X...X...", "BD:X...X..xX...X.x.", "BD:X.x.X...X.x.X..." };
// Accents that follow a bass line's figure across the sixteenths, mostly off the kick.
const Choices lineAccents { "AC:..x..x..x..x..x.", "AC:...x..x....xx...", "AC:.x..x.x..x..x.x.",
                            "AC:..xx...x..x...x.", "AC:...x.x...x..x.x.", "AC:.x...xx...x...xx" };

// Chicago acid: sixteenth hats played hard on the accents, claps that answer the line.
const Palette chicago { { "PHUTURE", "ACID", "SQUELCH" },
                        { acidKicks,
                          { "CH:xxxxxxxxxxxxxxxx", "CH:xxXxxxXxxxXxxxXx", "CH:XxxXxxXxxXxxXxXx",
                            "CH:xxxxxxxxxxxxxxxx OH:..x...x...x...x." },
                          { "CP:....x.......x...", "CP:....x..x....x...", "CP:.......x......x.", "CP:....x.......x.x.",
                            "SD:....x.......x... CP:.......x.......x" },
                          lineAccents,
                          { "", "RS:.x..x..x..x..x..", "MT:..x.....x....x.." } } };

// Rave acid: the same line pushing harder, with toms and open hats that lift it.
const Palette rave { { "RAVE", "SMILEY" },
                     { acidKicks,
                       { "CH:xxxxxxxxxxxxxxxx OH:..x...x...x...x.", "CH:xxXxxxXxxxXxxxXx", "CH:xxxxxxxxxxxxxxxx" },
                       { "CP:....x.......x...", "CP:....x..x....x..x", "SD:....x.......x... CP:....x.......x..." },
                       lineAccents,
                       { "LT:...x......x.....", "HT:......x.....x... LT:..........x.....", "RC:..x...x...x...x.",
                         "RS:...x..x....x..x." } } };
} // namespace

const Style& acid()
{
    static const Style style { { chicago, rave },
                               { "BD:---------------x", "OH:..x...x...x...x.", "CH:XxxXxxXxxXxxXxXx",
                                 "CP:-------x--------", "AC:x.x..x.x..x.x..x", "RS:---x-------x----",
                                 "SD:---------------x", "AC:..x...x..x...x.x" },
                               { "SD:------------xxxX", "SD:--------x.x.xxxX CH:--------x.x.x.x.",
                                 "BD:------------XXXX SD:---------------*", "CP:------------xxxx BD:------------X..." },
                               { "CC:x............... CH:--------........ OH:................",
                                 "CC:x............... CP:................ SD:................",
                                 "CC:x............... AC:................ RC:x.x.x.x.x.x.x.x." },
                               { { 0.40, 0.62 },
                                 { 0.60, 0.90 },
                                 { -2, 2 },
                                 { -1, 2 },
                                 { 0.40, 0.70 },
                                 { 0.60, 0.78 },
                                 { 0.62, 0.80 },
                                 { 0.35, 0.60 },
                                 { 0.25, 0.45 } } };
    return style;
}
} // namespace factory
