/*
 * Turns mouse drags, wheel notches and the screen's arrows into normalised values and preset
 * slots, using the constants of PanelGestures.h.
 */
#include "PanelGestures.h"

#include "PresetMenu.h"

#include <algorithm>

namespace vxgeo
{

float dragValue(float downValue, float downX, float downY, float x, float y, bool fine) noexcept
{
    // Screen y grows downward, so downY - y is positive when dragging up: 100 pixels up from 0.5
    // gives 0.5 + 100 * 0.0045 = 0.95.
    const float moved = (downY - y) + (x - downX) * horizontalDragWeight;
    return std::clamp(downValue + moved * (fine ? fineDragPerPixel : dragPerPixel), 0.0f, 1.0f);
}

float wheelStepOf(float interval, float start, float end, bool fine) noexcept
{
    if (interval > 0.0f && end > start)
        return interval / (end - start);
    return fine ? fineWheelStep : wheelStep;
}

int wheelDirection(float deltaY, float deltaX) noexcept
{
    const float d = deltaY != 0.0f ? deltaY : deltaX;
    return d > 0.0f ? 1 : -1;
}

int previousSlot(int index) noexcept
{
    // Adding numPresetSlots - 1 keeps the left operand non-negative, so index 0 wraps to the last
    // slot rather than to -1.
    return (index + vx::numPresetSlots - 1) % vx::numPresetSlots;
}

int nextSlot(int index) noexcept
{
    return (index + 1) % vx::numPresetSlots;
}
} // namespace vxgeo
