#pragma once

#include <array>
#include <string_view>

namespace factory
{
// Content that some rows carry as it stands; what is left empty is composed.
struct Given
{
    int row;
    std::string_view sounds;
    // A main beat written as a figure, for a row whose later patterns are given but whose main beat is not: it is
    // the beat those patterns grow out of.
    std::string_view mainFigure;
    std::array<std::string_view, 4> grids;
};

// The given content of a row, or nullptr.
const Given* givenFor(int row);
} // namespace factory
