/*
 * Defines the UK garage style with a single two-step palette whose parts are alternative figures,
 * laid one over another to make a main beat. It also holds the overlays that turn a main beat into
 * variations, fills and intros, and the ranges its sound lists draw from. The style is built on
 * the first call and returned by reference after that.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Two-step: a skipping kick that misses beat 3, snares on 2 and 4, shuffled hats.
const Palette twoStep { { "SUNDAY", "CROYDON", "SOUTH", "CHAMPAGNE", "TWOSTEP", "SPEED" },
                        { { "BD:X.........X.....", "BD:X.........X..x..", "BD:X......x..X.....", "BD:X.....x...X.....",
                            "BD:X..x......X.....", "BD:X.........X....x", "BD:X.......x.X....." },
                          { "SD:....X.......X...", "SD:....X.......X..x", "SD:....X......xX...",
                            "SD:....X.......X... CP:....x.......x...", "SD:....X.......X... RS:....x.......x..." },
                          { "CH:x.xxx.xxx.xxx.xx OH:..x...x...x...x.", "CH:xx.xxx.xxx.xxx.x OH:..x...x...x...x.",
                            "CH:.x.x.x.x.x.x.x.x OH:..x...x...x...x.", "CH:x.x.x.x.x.x.x.x.", "CH:xxx.xxx.xxx.xxx." },
                          { "", "RS:..x..x.......x..", "RS:...x......x..x..", "HT:.......x......x.",
                            "LT:.........x....x." },
                          { "", "AC:..x...x...x...x." } } };
} // namespace

// Every preset of this genre draws from twoStep. Its part lists include "" so a part, such as the
// rim or the accent, can be left out.
const Style& ukGarage()
{
    // The function-local static is built once, so the references styleOf hands out stay valid. Its
    // fields are set in aggregate order: palettes, variations, fills, intros, then the nine
    // SoundStyle ranges from bdDecay 0.55–0.75 to ohDecay 0.30–0.50, with the two tunes as whole
    // numbers. Every fill figure opens with at least eight "-" steps, which fits Style's rule that
    // fills change nothing before step 9. Every intro starts with a crash on step 1.
    static const Style style { { twoStep },
                               { "BD:-------x--------", "BD:---------------x", "BD:-----x----------",
                                 "SD:-----------x----", "SD:---------------x", "OH:..x...x...x...x.",
                                 "CH:xxxxxxxxxxxxxxxx", "RS:---x-------x----", "CP:....x.......x..." },
                               { "SD:-------------xxX", "SD:--------x..x.xxX BD:--------......x.",
                                 "BD:------------X... HT:------------xx.. MT:--------------x. LT:---------------X",
                                 "SD:------------X.x* OH:------------....", "RS:------------xxxx SD:---------------X" },
                               { "CC:x............... SD:..............xX",
                                 "CC:x............... CH:--------........ OH:--------........",
                                 "CC:x............... RS:................ LT:................ HT:................",
                                 "CC:x............... BD:X..............." },
                               { { 0.55, 0.75 },
                                 { 0.40, 0.70 },
                                 { -2, 2 },
                                 { 0, 4 },
                                 { 0.60, 0.90 },
                                 { 0.62, 0.80 },
                                 { 0.60, 0.75 },
                                 { 0.20, 0.35 },
                                 { 0.30, 0.50 } } };
    return style;
}
} // namespace factory
