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

// Chicago acid: sixteenth hats that never stop, a clap backbeat, the accents carrying the line.
const Palette chicago { { "PHUTURE", "ACID", "SQUELCH" },
                        { acidKicks,
                          { "CH:xxxxxxxxxxxxxxxx", "CH:XxxXxxXxxXxxXxXx", "CH:xxxxxxxxxxxxxxxx OH:..x...x...x...x." },
                          { "CP:....x.......x...", "SD:....x.......x... CP:....x.......x...",
                            "CP:....x.......x... RS:..........x.....", "CP:....x.......x... SD:...............x" },
                          lineAccents,
                          { "", "RS:.x..x..x..x..x..", "MT:..x.....x....x.." } } };

// Rave acid: the same line pushing harder, with toms and open hats that lift it.
const Palette rave {
    { "RAVE", "SMILEY" },
    { acidKicks,
      { "CH:xxxxxxxxxxxxxxxx OH:..x...x...x...x.", "CH:xxxxxxxxxxxxxxxx", "CH:XxxXxxXxxXxxXxXx OH:..x...x...x...x." },
      { "CP:....x.......x...", "CP:....x.......x..x", "SD:....x.......x... CP:....x.......x..." },
      lineAccents,
      { "", "LT:...x......x.....", "HT:......x.....x... LT:..........x.....", "RS:...x..x....x..x." } }
};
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
                               { { 0.30, 0.55 },
                                 { 0.70, 0.95 },
                                 { 0, 3 },
                                 { 0, 3 },
                                 { 0.50, 0.80 },
                                 { 0.60, 0.78 },
                                 { 0.62, 0.80 },
                                 { 0.30, 0.50 },
                                 { 0.25, 0.45 } } };
    return style;
}
} // namespace factory
