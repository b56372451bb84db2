/*
 * Finds the rectangles to repaint when the panel goes from one PanelFace to another. Each element
 * has an area that covers every pixel it may draw: knob pointer sweeps, lamps with their glow,
 * text windows, keycaps and the focus ring, each grown by a small margin. changedAreas compares
 * the two faces field by field and gathers the areas of the elements that differ, without
 * duplicates. Where an element moves, as a lamp does while its key is held, both its old and its
 * new place are given.
 */
#include "PanelChanges.h"

#include "Accessibility.h"

#include <algorithm>

namespace vx::view
{
namespace
{
// Anti-aliased edges and clip rectangles rounded to whole units stay within this of an element's outline.
constexpr float edgeMargin = 1.0f;
// A pointer reaches at most 1.21 radii from its knob's centre (a small knob's pivot sits above the centre and the
// pointer grows towards the skirt); the shadow's stroke and offset add under two units.
constexpr float pointerReach = 1.25f;
constexpr float pointerStrokeMargin = 2.0f;

// A face holds only one key at a time, so a lamp lowered by being held belongs to that single key.
bool holds(const PanelFace& face, int key) noexcept
{
    return face.held.key == key;
}
} // namespace

vxgeo::R knobArea(int knob) noexcept
{
    // An out-of-range knob yields an empty rectangle.
    if (knob < 0 || knob >= vxgeo::numKnobs)
        return {};
    const auto& k = vxgeo::knobs[static_cast<std::size_t>(knob)];
    // For a knob of radius 20 the reach is 1.25 × 20 + 2 = 27, so its area is a 54-unit square
    // centred on the knob.
    const float reach = pointerReach * k.r + pointerStrokeMargin;
    return { k.cx - reach, k.cy - reach, 2.0f * reach, 2.0f * reach };
}

vxgeo::R lampArea(const vxgeo::R& lamp) noexcept
{
    return lamp.grown(lampGlowReach + edgeMargin);
}

vxgeo::R elementArea(const vxgeo::R& element) noexcept
{
    return element.grown(edgeMargin);
}

vxgeo::R FocusRing::area() const noexcept
{
    // The glow is centred on the outline, so half its width plus the edge margin (3 + 1 = 4 units)
    // lies outside; an empty outline has no area.
    return outline.w > 0.0f ? outline.grown(glowWidth / 2.0f + edgeMargin) : vxgeo::R {};
}

FocusRing focusRing(int control) noexcept
{
    const auto& controls = vxgeo::panelControls().controls;
    if (control < 0 || control >= static_cast<int>(controls.size()))
        return {};
    const auto& c = controls[static_cast<std::size_t>(control)];
    // Controls that take no focus get an empty outline, which callers test through outline.w.
    if (!c.takesFocus())
        return {};
    return { c.area.grown(FocusRing::gap), c.kind == vxgeo::ControlKind::knob };
}

std::vector<vxgeo::R> changedAreas(const PanelFace& before, const PanelFace& after)
{
    std::vector<vxgeo::R> areas;
    // The search is linear and compares whole rectangles, so an area is skipped only when it is
    // exactly the same.
    const auto add = [&areas](const vxgeo::R& area)
    {
        if (std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    };
    // A lamp is drawn lower while its key is held: it changes where it was and where it is.
    const auto lamp = [&](bool changed, int key, auto place)
    {
        // A lamp is repainted when its brightness changed or its key was pressed or released,
        // because holding moves it.
        if (!changed && holds(before, key) == holds(after, key))
            return;
        add(lampArea(place(holds(before, key))));
        // When only the brightness changed, both calls give the same place and add keeps one copy.
        add(lampArea(place(holds(after, key))));
    };

    for (int i = 0; i < vxgeo::numKnobs; ++i)
        if (before.knobs[static_cast<std::size_t>(i)] != after.knobs[static_cast<std::size_t>(i)])
            add(knobArea(i));
    if (before.held.key != after.held.key)
        for (int key : { before.held.key, after.held.key })
            if (key >= 0 && key < vxgeo::numKeys)
                add(elementArea(vxgeo::anyKeyRect(key)));
    for (int k = 0; k < vxgeo::numStepKeys; ++k)
        lamp(before.stepLamps[static_cast<std::size_t>(k)] != after.stepLamps[static_cast<std::size_t>(k)],
             vxgeo::firstStepKey + k, [k](bool held) { return vxgeo::stepLamp(k, held); });
    for (int key = 0; key < vxgeo::numFunctionKeys; ++key)
        if (vxgeo::hasLamp(key))
            lamp(before.functionLamps[static_cast<std::size_t>(key)] !=
                     after.functionLamps[static_cast<std::size_t>(key)],
                 key, [key](bool held) { return vxgeo::functionLamp(key, held); });
    if (before.scaleLamp != after.scaleLamp)
    {
        // The scale lamp moves between positions, so both the old and the new one are repainted.
        add(lampArea(vxgeo::scaleLamp(before.scaleLamp)));
        add(lampArea(vxgeo::scaleLamp(after.scaleLamp)));
    }
    // The preset arrows are drawn inside the screen window, so pressing them repaints the whole
    // screen.
    if (before.screen != after.screen || before.held.prevArrow != after.held.prevArrow ||
        before.held.nextArrow != after.held.nextArrow)
        add(elementArea(vxgeo::screenWindow));
    for (std::size_t i = 0; i < before.minis.size(); ++i)
        if (before.minis[i] != after.minis[i])
            add(elementArea(vxgeo::minis[i].rect()));
    if (before.led != after.led)
        add(elementArea(vxgeo::ledArea));
    if (before.syncKeycapLit != after.syncKeycapLit || before.held.syncKeycap != after.held.syncKeycap)
        add(elementArea(vxgeo::syncKeycap));
    if (before.held.outputKeycap != after.held.outputKeycap)
        add(elementArea(vxgeo::outputKeycap));
    if (before.held.midiKeycap != after.held.midiKeycap)
        add(elementArea(vxgeo::midiKeycap));
    if (before.focusRing != after.focusRing)
        for (const int control : { before.focusRing, after.focusRing })
            if (const auto ring = focusRing(control); ring.outline.w > 0.0f)
                add(ring.area());
    return areas;
}
} // namespace vx::view
