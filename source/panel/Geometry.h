#pragma once

#include "SoundParams.h"

#include <array>
#include <string_view>

// The front panel's places in design units: a space 1454 wide and 1162 high with the origin at the top left, one
// unit being two pixels of the panel picture. The picture is rendered from these tables and the editor draws and
// hit-tests with them.
namespace vxgeo
{
inline constexpr float designWidth = 1454.0f;
inline constexpr float designHeight = 1162.0f;
inline constexpr int pixelsPerUnit = 2; // of the panel picture

struct R
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    constexpr float right() const noexcept { return x + w; }
    constexpr float bottom() const noexcept { return y + h; }
    constexpr float centreX() const noexcept { return x + w / 2.0f; }
    constexpr float centreY() const noexcept { return y + h / 2.0f; }
    // Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not.
    constexpr bool contains(float px, float py) const noexcept
    {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    constexpr R grown(float d) const noexcept { return { x - d, y - d, w + 2.0f * d, h + 2.0f * d }; }
    constexpr R moved(float dx, float dy) const noexcept { return { x + dx, y + dy, w, h }; }
    constexpr bool operator==(const R&) const = default;
};

// (cx, cy) is the centre of the knob's top face, r its radius; big marks the two large grey knobs.
struct Knob
{
    float cx, cy, r;
    bool big;
    vx::sp::SoundParam param; // the parameter the knob moves

    constexpr std::string_view id() const noexcept { return vx::soundParamTable[param].id; }
};

inline constexpr int numKnobs = 32;
extern const std::array<Knob, numKnobs> knobs;
// The knob that moves the parameter, -1 for a parameter without a knob on the panel.
int knobOf(std::string_view parameterId) noexcept;

// Keys 0..22 (the function keys, numbered as the front panel's key numbers); an empty rectangle for any other index.
inline constexpr int numFunctionKeys = 23;
R keyRect(int key) noexcept;

// Step keys 1..16 are key numbers 23..38.
inline constexpr int firstStepKey = 23;
inline constexpr int numStepKeys = 16;
inline constexpr int numKeys = firstStepKey + numStepKeys;
extern const std::array<float, numStepKeys> stepX; // centres
R stepRect(int k) noexcept;
// The key's rectangle for any key number 0..38, empty for others.
R anyKeyRect(int key) noexcept;

// How far a held-down lamp moves.
inline constexpr float stepLampPressedDrop = 2.0f;
inline constexpr float functionLampPressedDrop = 2.0f;
R stepLamp(int k, bool pressed) noexcept;
// Keys 2..15 and 17..22 carry a lamp; START, STOP/CONT and ENTER do not (an empty rectangle).
bool hasLamp(int key) noexcept;
R functionLamp(int key, bool pressed) noexcept;

// The four scale lamps: 1/16, 1/16 triplet, 1/32, 1/8 triplet.
inline constexpr int numScales = 4;
extern const std::array<float, numScales> scaleLampY; // centres
inline constexpr float scaleLampLeft = 206.5f;
inline constexpr float scaleLampSize = 9.0f;
R scaleLamp(int j) noexcept;

// The ten small tune displays, one per sound.
struct Mini
{
    float cx, y, w, h;
    R rect() const noexcept { return { cx - w / 2.0f, y, w, h }; }
};
inline constexpr int numMinis = 10;
extern const std::array<Mini, numMinis> minis;
extern const std::array<vx::sp::SoundParam, numMinis> miniParam; // the tune each shows

inline constexpr R screenWindow { 897.0f, 192.0f, 446.0f, 84.0f };
struct Point
{
    float x, y;
};
inline constexpr Point prevArrow { 921.0f, 233.0f };
inline constexpr Point nextArrow { 1319.0f, 233.0f };
// The bands at the screen's ends where a click takes the previous or next preset; the hit test leaves their top and
// bottom edges to the screen.
inline constexpr R prevArrowBand { 897.0f, 214.0f, 40.0f, 38.0f };
inline constexpr R nextArrowBand { 1303.0f, 214.0f, 40.0f, 38.0f };
// The screen's three lines of text, each as high as its font, text starting at the left edge: the mode line, the
// preset line between the arrows and the status line, whose tempo ends at its right edge. Empty for other numbers.
inline constexpr int numScreenLines = 3;
R screenLine(int line) noexcept;

// The MEAS/TEMPO LED: its glow area and three slanted seven-segment digits.
inline constexpr R ledArea { 258.0f, 620.0f, 133.0f, 71.0f };
inline constexpr int ledDigits = 3;
inline constexpr float ledDigitX = 274.0f;
inline constexpr float ledDigitPitch = 38.0f;
inline constexpr float ledDigitY = 633.0f;
inline constexpr float ledDigitWidth = 22.88f;
inline constexpr float ledDigitHeight = 44.0f;
R ledDigit(int d) noexcept;

// The three keycaps along the top; the editor's own, not front-panel key numbers.
inline constexpr R syncKeycap { 1043.0f, 54.0f, 92.0f, 61.0f };
inline constexpr R outputKeycap { 1147.0f, 54.0f, 92.0f, 61.0f };
inline constexpr R midiKeycap { 1251.0f, 54.0f, 92.0f, 61.0f };

inline constexpr R midiPage { 160.0f, 110.0f, 1134.0f, 920.0f };
} // namespace vxgeo
