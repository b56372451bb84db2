#pragma once

#include "PanelSnapshot.h"

#include <array>
#include <string>

namespace vx::view
{
// Blinking lamps are lit for this many timer ticks, then dark for as many.
inline constexpr int blinkHalfPeriod = 8;
bool blinkOn(int blink) noexcept;

// Step lamps 0..15: 0 draws nothing, 0.5 a normal step of the edited row, 1 fully lit.
inline constexpr float lampFull = 1.0f;
inline constexpr float lampHalf = 0.5f;
std::array<float, vxgeo::numStepKeys> stepLamps(const PanelSnapshot& s);

// STEP and TAP WRITE show the edited row's steps on the step keys once an instrument is picked or the machine plays;
// before, the key of the pattern to write.
bool showsSteps(const PanelSnapshot& s) noexcept;
// PTN PLAY: step key k's pattern is in the chain.
bool inChain(const PanelSnapshot& s, int k) noexcept;

// What the lamp of function key 2..15 or 17..22 does: dark, lit, or blinking with the blink counter.
enum class Lamp
{
    dark,
    lit,
    blinking,
};
Lamp functionLamp(const PanelSnapshot& s, int key);
// Whether it is lit now; an unlit one is drawn dark over its lens.
bool functionLampLit(const PanelSnapshot& s, int key);

// The one scale lamp that is lit, 0..3.
int scaleLamp(const PanelSnapshot& s) noexcept;

// The screen: the mode line, the preset line and the status line. In the status line a tab separates the
// left-aligned part from the right-aligned tempo.
std::array<std::string, 3> screenLines(const PanelSnapshot& s);

// The number the MEAS/TEMPO LED shows; only its last three characters are lit.
std::string ledText(const PanelSnapshot& s);

// The small display of tune parameter at semitones; a wide display names the knob.
std::string miniText(float semitones, bool wide);
std::string miniText(const PanelSnapshot& s, int display);

// The SYNC keycap is lettered blue while the machine follows the DAW.
bool syncKeycapLit(const PanelSnapshot& s) noexcept;
} // namespace vx::view
