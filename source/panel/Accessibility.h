#pragma once

#include "Geometry.h"
#include "HitTest.h"

#include <cstddef>
#include <string>
#include <vector>

// What a screen reader and the keyboard find on the panel: every control as an object with a role, the name the
// panel prints for it and what can be done with it, in the order a reader takes the panel in.
namespace vxgeo
{
enum class ControlKind
{
    knob,       // index: knob 0..31
    key,        // index: key number 0..38
    mini,       // index: mini display 0..9
    led,        // the MEAS/TEMPO LED
    screenLine, // index: the screen's mode line 0 or status line 2
    presetMenu, // the screen's preset line, which opens the preset menu
    prevPreset,
    nextPreset,
    syncKey,
    outputKey,
    midiKey,
};

enum class Role
{
    button,
    slider,
    text,
};

// What an assistive client can do with a control, as bits.
namespace actions
{
inline constexpr unsigned press = 1;
inline constexpr unsigned increase = 2;
inline constexpr unsigned decrease = 4;
inline constexpr unsigned setValue = 8;
} // namespace actions

struct Control
{
    ControlKind kind;
    int index;
    Role role;
    std::string name; // as the panel prints it, upper case
    R area;           // what it covers on the panel, design units
    int group;        // its group in PanelControls::groups, -1 for a control on its own
    unsigned actions;

    // Text is read, not played: the keyboard passes over it.
    bool takesFocus() const noexcept { return role != Role::text; }
};

// Controls the panel shows together: an instrument's knobs and display under its title, the screen, the step keys
// and the keys printed under one legend.
struct ControlGroup
{
    std::string name;
    R area; // around its controls
};

struct PanelControls
{
    std::vector<ControlGroup> groups;
    std::vector<Control> controls; // in reading order; a group's controls follow one another
};
const PanelControls& panelControls();

// What a click on the control hits; none for the texts.
Hit hitOf(const Control& control) noexcept;
// The control a click hits (its place in PanelControls::controls), -1 for none.
int controlOf(const Hit& hit) noexcept;

// The order in which a reader takes in areas: rows from the top, each from the left. The topmost area not yet read
// starts a row, and every area whose centre lies within that area's height joins it.
std::vector<std::size_t> readingOrder(const std::vector<R>& areas);
} // namespace vxgeo
