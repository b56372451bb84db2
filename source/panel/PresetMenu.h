#pragma once

#include "SlotCount.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx
{
// The preset menu's item IDs; 0 is a dismissed menu.
namespace menu
{
inline constexpr int dismissed = 0;
inline constexpr int save = 1;
inline constexpr int saveAs = 2;
inline constexpr int rename = 3;
inline constexpr int resetSlot = 4;
inline constexpr int resetAll = 5;
inline constexpr int init = 6;
inline constexpr int firstSlot = 1000; // + slot index 0..399 loads that slot
} // namespace menu

inline constexpr int slotsPerNumberPage = 50;

// A slot number as people read it: index + 1 in three digits, "001" .. "400".
std::string slotNumber(int index);

// A typed slot number read as C reads a base-10 integer: leading blanks and a sign accepted, reading stops at the
// first other character, no digits give 0; values beyond int saturate.
int parseSlotNumber(std::string_view text) noexcept;

// What the menu shows of one slot.
struct SlotEntry
{
    bool used = false;        // the slot has a user file
    std::string name;         // its user name, else its factory name
    std::string factoryGenre; // the factory row's genre
};

struct MenuSlotItem
{
    int id = 0;
    std::string text; // number, two blanks, name
    bool ticked = false;

    bool operator==(const MenuSlotItem&) const = default;
};

struct MenuGroup
{
    std::string name;
    std::vector<MenuSlotItem> items;
};

// The preset menu with slot current open: its header, the texts of its commands, the genres' submenus in order of
// first appearance, except that the user's own presets ("USER") come first, and the eight submenus of "All slots by
// number".
struct PresetMenuModel
{
    std::string header;
    std::string saveText;
    bool resetSlotEnabled = false;
    std::vector<MenuGroup> genres;
    std::vector<MenuGroup> byNumber;
};

PresetMenuModel presetMenu(int current, const std::function<SlotEntry(int)>& slot);
} // namespace vx
