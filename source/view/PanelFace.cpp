/*
 * Builds a PanelFace from a snapshot with PanelView's rules, one field per drawn element. Function
 * lamps store their current blink phase, so a blinking lamp's face changes, and is repainted, as
 * blink advances.
 */
#include "PanelFace.h"

#include "PanelView.h"

namespace vx::view
{
PanelFace panelFace(const PanelSnapshot& s)
{
    PanelFace face;
    face.knobs = s.knobValues;
    face.stepLamps = stepLamps(s);
    for (int key = 0; key < vxgeo::numFunctionKeys; ++key)
        face.functionLamps[static_cast<std::size_t>(key)] = vxgeo::hasLamp(key) && functionLampLit(s, key);
    face.scaleLamp = scaleLamp(s);
    face.screen = screenLines(s);
    face.led = ledText(s);
    for (int i = 0; i < vxgeo::numMinis; ++i)
        face.minis[static_cast<std::size_t>(i)] = miniText(s, i);
    face.syncKeycapLit = syncKeycapLit(s);
    face.held = s.held;
    face.focusRing = s.focusRing;
    return face;
}
} // namespace vx::view
