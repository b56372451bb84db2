#pragma once

#include "PanelSnapshot.h"

#include <array>
#include <string>

namespace vx::view
{
// Everything the panel draws over its picture, as the view decides it from a snapshot: one frame. Two equal faces
// paint the same pixels, so comparing the face of now with the one on screen tells what to repaint.
struct PanelFace
{
    std::array<float, vxgeo::numKnobs> knobs {}; // the normalised values the pointers show
    std::array<float, vxgeo::numStepKeys> stepLamps {};
    std::array<bool, vxgeo::numFunctionKeys> functionLamps {}; // lit; keys without a lamp stay false
    int scaleLamp = 0;
    std::array<std::string, 3> screen;
    std::string led;
    std::array<std::string, vxgeo::numMinis> minis;
    bool syncKeycapLit = false;
    Held held;
    int focusRing = -1; // the control the keyboard's focus ring is drawn around, -1 none

    bool operator==(const PanelFace&) const = default;
};

PanelFace panelFace(const PanelSnapshot& s);
} // namespace vx::view
