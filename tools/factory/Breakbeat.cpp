/*
 * Defines the breakbeat genre as a Style that is built once. It has two palettes, and the word
 * lists of these palettes are matched against the words of a slot's name to choose where its main
 * beat's figures come from. These are followed by lists of variation overlays, fills and intros,
 * and nine pairs of numbers. Compose builds a main beat from one figure of each part list in the
 * chosen palette. A variation lays two different overlays over that beat, while a fill and an
 * intro each lay one.
 */
#include "Style.h"

// Steps:  1e+a2e+a3e+a4e+a
namespace factory
{
namespace
{
// Both palettes list these kicks, so a slot's kick comes from here whichever palette its name
// picks; a name with none of the listed words gets a palette at random.
const Choices breakKicks { "BD:X.X...X...X..X..", "BD:X.....X...X.....", "BD:X.........X..x..", "BD:X......X..X.....",
                           "BD:X.X.....X.X.....", "BD:X..X..X...X.....", "BD:X.....X.X.....x." };

// Funky breaks: the drummer's kick syncopations, ghosted snares, open hat on the last off-beat.
const Palette funky { { "FUNKY", "CARNIVAL", "CHUNKY", "NUMBER", "FLORIDA" },
                      { breakKicks,
                        { "SD:....X.......X...", "SD:....X..x....X..x", "SD:....X..x.x..X...", "SD:....X.......X.x.",
                          "SD:....X....x..X..." },
                        { "CH:x.x.x.x.x.x.x.x.", "CH:x.x.x.x.x.x.x.x. OH:..............x.", "CH:xxxxxxxxxxxxxxxx",
                          "CH:x.x.x.xxx.x.x.x.", "CH:xxx.xxx.xxx.xxx. OH:...x...x...x...x" },
                        { "", "CP:....x.......x...", "RS:..x......x......", "LT:..........x..x..",
                          "RC:x.x.x.x.x.x.x.x." } } };

// Nu skool and big beat: fat snares and claps together, sixteenth hats, an accented backbeat.
const Palette nuSkool { { "NUSKOOL", "BRIGHTON", "BIG" },
                        { breakKicks,
                          { "SD:....X.......X... CP:....x.......x...", "SD:....X.......X..X", "SD:....*.......X...",
                            "SD:....X......xX... CP:....x.......x..." },
                          { "CH:xxXxxxXxxxXxxxXx", "CH:xxxxxxxxxxxxxxxx OH:..............x.",
                            "CH:x.x.x.x.x.x.x.x. OH:......x.......x." },
                          { "", "RS:...x..x....x..x.", "LT:......x.......x.", "HT:..........x.x..." },
                          { "", "AC:....x.......x..." } } };
} // namespace

// The function-local static is built on the first call, and only once even if calls race; the
// reference stays valid for the whole run.
const Style& breakbeat()
{
    // Every fill row starts with at least eight '-' cells, because fillOf throws when a fill
    // changes any step before fillStart and then accents the last step. Each variation is two
    // different overlays from the ten listed here, which gives 45 pairs. A result that equals the
    // main beat is drawn again, for up to 2000 attempts before composing throws.
    static const Style style { { funky, nuSkool },
                               { "BD:--------------x-", "BD:-------x--------", "SD:-------x--------",
                                 "SD:---------x-----x", "OH:..............x.", "CH:xxxxxxxxxxxxxxxx",
                                 "CP:....x.......x...", "RS:---x------x-----", "LT:----------x--x--",
                                 "AC:....x.......x..." },
                               { "SD:-------------xxX BD:-------------...", "SD:--------x.x.xxxX",
                                 "BD:------------X... HT:------------xx.. MT:--------------x. LT:---------------X",
                                 "SD:------------X.x* CH:------------....", "BD:--------X.X..X.. SD:------------X.XX",
                                 "CP:------------xxxx SD:---------------X" },
                               { "CC:x............... SD:..............xX CP:................",
                                 "CC:x............... CH:................ OH:................ RC:x.x.x.x.x.x.x.x.",
                                 "CC:x............... CH:--------........",
                                 "CC:x............... BD:X...X...X...X... SD:................ CP:................",
                                 "CC:x............... LT:................ HT:................ RS:................" },
                               { { 0.45, 0.65 },
                                 { 0.55, 0.85 },
                                 { -2, 2 },
                                 { -1, 3 },
                                 { 0.65, 0.90 },
                                 { 0.65, 0.82 },
                                 { 0.60, 0.75 },
                                 { 0.35, 0.55 },
                                 { 0.40, 0.60 } } };
    return style;
}
} // namespace factory
