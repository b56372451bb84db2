/*
 * Holds the front panel's layout tables and turns key, step, lamp, scale, screen-line and
 * LED-digit numbers into rectangles in design units. Each of those functions gives an empty
 * all-zero R for a number out of its range, and knobOf gives -1 for a parameter without a knob.
 * Step lamps are placed from the step keys' centres, and function lamps by shrinking their key's
 * rectangle, both dropping a little while held. The knob, key and mini numbers used here are the
 * same indices the hit test and the accessibility list carry.
 */
#include "Geometry.h"

namespace vxgeo
{
namespace sp = vx::sp;

namespace
{
// Radii of the round top faces: the small knobs, and the TEMPO and VOLUME knobs.
constexpr float smallKnob = 20.5f;
constexpr float bigKnob = 43.0f;

// Indexed by function key number; the order matches keyNames in the accessibility list.
constexpr std::array<R, numFunctionKeys> functionKeys { {
    { 98.0f, 621.0f, 57.0f, 68.0f },   // START
    { 173.0f, 621.0f, 57.0f, 68.0f },  // STOP/CONT
    { 546.0f, 624.0f, 28.0f, 28.0f },  // TRACK PLAY 1
    { 585.0f, 624.0f, 28.0f, 28.0f },  // TRACK PLAY 2
    { 623.5f, 624.0f, 28.0f, 28.0f },  // TRACK PLAY 3
    { 662.5f, 624.0f, 28.0f, 28.0f },  // TRACK PLAY 4
    { 720.5f, 624.0f, 28.0f, 28.0f },  // PATTERN PLAY 1
    { 759.5f, 624.0f, 28.0f, 28.0f },  // PATTERN PLAY 2
    { 798.0f, 624.0f, 28.0f, 28.0f },  // PATTERN PLAY 3
    { 838.0f, 624.0f, 28.0f, 28.0f },  // PATTERN PLAY 4 (EXT INST)
    { 888.5f, 624.0f, 28.0f, 28.0f },  // TEMPO (STEP)
    { 928.0f, 624.0f, 28.0f, 28.0f },  // BACK (TAP)
    { 967.5f, 624.0f, 28.0f, 28.0f },  // FWD
    { 1015.5f, 624.0f, 28.0f, 28.0f }, // AVAILABLE MEAS
    { 1055.5f, 624.0f, 28.0f, 28.0f }, // CYCLE GUIDE
    { 1095.0f, 624.0f, 28.0f, 28.0f }, // TAPE SYNC
    { 1153.0f, 621.0f, 66.0f, 68.0f }, // CARTRIDGE /ENTER
    { 91.0f, 752.0f, 31.0f, 31.0f },   // LAST STEP
    { 145.0f, 752.0f, 31.0f, 31.0f },  // SCALE
    { 91.0f, 826.0f, 31.0f, 31.0f },   // SHUFFLE /FLAM
    { 145.0f, 826.0f, 31.0f, 31.0f },  // CLEAR
    { 91.0f, 904.0f, 31.0f, 31.0f },   // INSTRUMENT SELECT
    { 145.0f, 904.0f, 31.0f, 31.0f },  // SHIFT
} };

// The three keys hasLamp turns down.
constexpr int startKey = 0;
constexpr int stopKey = 1;
constexpr int enterKey = 16;
// Keys from 17 on take lowerLampInset, the others upperLampInset.
constexpr int firstLowerBlockKey = 17; // the six keys at the lower left have larger lenses
constexpr float upperLampInset = 6.5f;
constexpr float lowerLampInset = 7.0f;

// Every step key shares one top and one size and differs only in its centre from stepX.
constexpr float stepKeyTop = 874.0f;
constexpr float stepKeyWidth = 61.0f;
constexpr float stepKeyHeight = 74.0f;
constexpr float stepLampTop = 881.5f;
constexpr float stepLampWidth = 14.0f;
constexpr float stepLampHeight = 6.5f;
} // namespace

// A knob's number is its position here; number 29 is TOTAL ACCENT and 30 and 31 are the two big
// knobs.
const std::array<Knob, numKnobs> knobs { {
    { 243.5f, 423.0f, smallKnob, false, sp::bdTune },   { 313.5f, 422.9f, smallKnob, false, sp::bdLevel },
    { 243.5f, 499.1f, smallKnob, false, sp::bdAttack }, { 313.5f, 498.9f, smallKnob, false, sp::bdDecay },
    { 388.7f, 422.6f, smallKnob, false, sp::sdTune },   { 458.2f, 423.1f, smallKnob, false, sp::sdLevel },
    { 388.9f, 499.1f, smallKnob, false, sp::sdDecay },  { 458.9f, 499.5f, smallKnob, false, sp::sdSnappy },
    { 532.9f, 422.6f, smallKnob, false, sp::ltTune },   { 596.9f, 422.5f, smallKnob, false, sp::ltLevel },
    { 533.2f, 498.8f, smallKnob, false, sp::ltDecay },  { 668.3f, 422.7f, smallKnob, false, sp::mtTune },
    { 731.4f, 423.4f, smallKnob, false, sp::mtLevel },  { 668.8f, 499.0f, smallKnob, false, sp::mtDecay },
    { 803.7f, 422.4f, smallKnob, false, sp::htTune },   { 868.3f, 422.5f, smallKnob, false, sp::htLevel },
    { 804.3f, 499.0f, smallKnob, false, sp::htDecay },  { 944.4f, 422.4f, smallKnob, false, sp::rsLevel },
    { 1010.8f, 422.5f, smallKnob, false, sp::cpLevel }, { 945.2f, 500.2f, smallKnob, false, sp::rsTune },
    { 1012.2f, 500.2f, smallKnob, false, sp::cpTune },  { 1087.7f, 424.6f, smallKnob, false, sp::hhTune },
    { 1154.8f, 422.7f, smallKnob, false, sp::hhLevel }, { 1089.2f, 499.3f, smallKnob, false, sp::chDecay },
    { 1157.0f, 499.4f, smallKnob, false, sp::ohDecay }, { 1238.9f, 422.7f, smallKnob, false, sp::ccLevel },
    { 1312.1f, 422.6f, smallKnob, false, sp::rcLevel }, { 1241.2f, 499.3f, smallKnob, false, sp::ccDecay },
    { 1312.7f, 500.3f, smallKnob, false, sp::rcDecay }, { 150.5f, 496.9f, smallKnob, false, sp::totalAccent },
    { 465.0f, 642.0f, bigKnob, true, sp::tempo },       { 1313.0f, 644.0f, bigKnob, true, sp::volume },
} };

const std::array<float, numStepKeys> stepX { 233.0f, 306.5f, 379.0f, 451.0f,  524.0f,  596.0f,  669.0f,  741.0f,
                                             814.0f, 887.0f, 959.0f, 1031.0f, 1104.0f, 1178.0f, 1253.0f, 1330.0f };

const std::array<float, numScales> scaleLampY { 740.5f, 768.4f, 796.5f, 825.0f };

// cx is the display's centre x and y its top; rect() turns them into a rectangle.
const std::array<Mini, numMinis> minis { {
    { 278.0f, 541.0f, 100.0f, 18.0f },  // Bass Drum
    { 423.0f, 541.0f, 100.0f, 18.0f },  // Snare Drum
    { 563.0f, 541.0f, 100.0f, 18.0f },  // Low Tom
    { 700.0f, 541.0f, 100.0f, 18.0f },  // Mid Tom
    { 836.0f, 541.0f, 100.0f, 18.0f },  // Hi Tom
    { 943.0f, 541.0f, 50.0f, 18.0f },   // Rim Shot
    { 1010.0f, 541.0f, 50.0f, 18.0f },  // Hand Clap
    { 1121.0f, 541.0f, 100.0f, 18.0f }, // Hi-Hat
    { 1239.0f, 541.0f, 50.0f, 18.0f },  // Crash
    { 1310.0f, 541.0f, 50.0f, 18.0f },  // Ride
} };

// Parallel to minis: miniParam[i] is the tune display i shows.
const std::array<sp::SoundParam, numMinis> miniParam { sp::bdTune, sp::sdTune, sp::ltTune, sp::mtTune, sp::htTune,
                                                       sp::rsTune, sp::cpTune, sp::hhTune, sp::ccTune, sp::rcTune };

// Compares parameter id strings and returns the first knob whose id matches.
int knobOf(std::string_view parameterId) noexcept
{
    for (int i = 0; i < numKnobs; ++i)
        if (knobs[i].id() == parameterId)
            return i;
    return -1;
}

R keyRect(int key) noexcept
{
    if (key < 0 || key >= numFunctionKeys)
        return {};
    return functionKeys[key];
}

// E.g. k 0, centred at 233, gives {202.5, 874, 61, 74}.
R stepRect(int k) noexcept
{
    if (k < 0 || k >= numStepKeys)
        return {};
    return { stepX[k] - stepKeyWidth / 2.0f, stepKeyTop, stepKeyWidth, stepKeyHeight };
}

// Negative numbers reach keyRect and numbers above 38 reach stepRect with k of 16 or more, and
// both return empty.
R anyKeyRect(int key) noexcept
{
    return key < firstStepKey ? keyRect(key) : stepRect(key - firstStepKey);
}

// E.g. k 0 gives {226, 881.5, 14, 6.5}, or top 883.5 while pressed.
R stepLamp(int k, bool pressed) noexcept
{
    if (k < 0 || k >= numStepKeys)
        return {};
    const float top = stepLampTop + (pressed ? stepLampPressedDrop : 0.0f);
    return { stepX[k] - stepLampWidth / 2.0f, top, stepLampWidth, stepLampHeight };
}

// Also false for any number outside 0..22, step keys included.
bool hasLamp(int key) noexcept
{
    return key >= 0 && key < numFunctionKeys && key != startKey && key != stopKey && key != enterKey;
}

R functionLamp(int key, bool pressed) noexcept
{
    if (!hasLamp(key))
        return {};
    // A negative grow shrinks every side, e.g. key 2 {546, 624, 28, 28} with inset 6.5 becomes
    // {552.5, 630.5, 15, 15}.
    const R lamp = keyRect(key).grown(key < firstLowerBlockKey ? -upperLampInset : -lowerLampInset);
    return lamp.moved(0.0f, pressed ? functionLampPressedDrop : 0.0f);
}

R scaleLamp(int j) noexcept
{
    if (j < 0 || j >= numScales)
        return {};
    // The lamp is a square centred on its y, e.g. j 0 gives {206.5, 736, 9, 9}.
    return { scaleLampLeft, scaleLampY[j] - scaleLampSize / 2.0f, scaleLampSize, scaleLampSize };
}

R screenLine(int line) noexcept
{
    struct Line
    {
        float left, top, height, right; // insets from the screen's edges, and the font's height
    };
    // left and right are insets from the screen's sides, top an inset from its top and height the
    // line's own.
    constexpr std::array<Line, numScreenLines> lines { {
        { 14.0f, 4.0f, 20.0f, 14.0f },
        { 42.0f, 24.0f, 30.0f, 42.0f }, // clear of the arrows
        { 12.0f, 58.0f, 20.0f, 14.0f },
    } };
    if (line < 0 || line >= numScreenLines)
        return {};
    const Line& l = lines[static_cast<std::size_t>(line)];
    return { screenWindow.x + l.left, screenWindow.y + l.top, screenWindow.w - l.left - l.right, l.height };
}

R ledDigit(int d) noexcept
{
    if (d < 0 || d >= ledDigits)
        return {};
    // Digits step by the pitch, e.g. d 2 starts at 274 + 76 = 350.
    return { ledDigitX + ledDigitPitch * static_cast<float>(d), ledDigitY, ledDigitWidth, ledDigitHeight };
}
} // namespace vxgeo
