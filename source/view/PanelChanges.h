#pragma once

#include "PanelFace.h"

#include <vector>

namespace vx::view
{
// How far a lit lamp's glow reaches beyond its lens.
inline constexpr float lampGlowReach = 4.0f;

// Where the panel's elements draw, in design units: every pixel an element may touch, anti-aliased edges included,
// lies inside its area. A repaint of an area redraws the picture there and every element whose area meets it.
vxgeo::R knobArea(int knob) noexcept;                   // the circle the pointer sweeps, with its shadow
vxgeo::R lampArea(const vxgeo::R& lamp) noexcept;       // a lamp with its glow
vxgeo::R elementArea(const vxgeo::R& element) noexcept; // the screen, the LED, a small display, a keycap, a held key

// The keyboard's focus ring: an outline around the focused control, round around a knob, with a glow; area() is
// every pixel it touches. Controls that take no focus have none (an empty outline).
struct FocusRing
{
    vxgeo::R outline;
    bool round = false;

    static constexpr float gap = 3.0f;       // between the control and the outline
    static constexpr float glowWidth = 6.0f; // the glow's stroke, centred on the outline
    vxgeo::R area() const noexcept;
};
FocusRing focusRing(int control) noexcept;

// The areas where two faces differ: nothing for equal faces; an element that moved (a lamp of a held key) gives the
// areas of both places. No area is given twice.
std::vector<vxgeo::R> changedAreas(const PanelFace& before, const PanelFace& after);
} // namespace vx::view
