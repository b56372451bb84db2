#pragma once

#include "HitTest.h"

#include <string>
#include <string_view>

namespace vxgeo
{
// The tooltip of what a point hits. For a knob or a mini display, name and value are its parameter's name and its
// value as text; found is false when the parameter does not exist, and the tooltip is then empty, as for nothing.
std::string tooltip(const Hit& hit, std::string_view name, std::string_view value, bool found);
} // namespace vxgeo
