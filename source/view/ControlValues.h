#pragma once

#include "Accessibility.h"
#include "PanelSnapshot.h"

#include <string>
#include <string_view>

// What the panel's controls say to a screen reader beside their names: each control's value now, and what the screen
// shows that should be announced as it happens.
namespace vx::view
{
// A text as it is said: tabs and runs of blanks become one blank, none at the ends.
std::string spoken(std::string_view text);

// The control's value: a knob's (or a turnable display's) as the host shows it (knobText), a key's lamp ("lit",
// "blinking"; a step's state "on, accent, flam" while the step keys show steps; the scale's name on SCALE; "playing" on
// START), a keycap's state, the texts of the screen, the LED and the small displays. Empty where there is nothing to
// say.
std::string controlValue(const PanelSnapshot& s, const vxgeo::Control& control, std::string_view knobText = {});

// What a screen reader announces between two snapshots: the screen's question or message when a new one shows (or
// the same message is shown anew), and the preset line when another preset comes in; empty for nothing new.
std::string announcement(const PanelSnapshot& before, const PanelSnapshot& after);
} // namespace vx::view
