#pragma once

#include <ostream>

namespace vxpic
{
// Writes the scene's placements (the POV-Ray include layout.inc) from the panel geometry: every knob, key, lamp lens,
// window and keycap where the editor expects it, with the printed legends around them.
void writeLayout(std::ostream& out);
} // namespace vxpic
