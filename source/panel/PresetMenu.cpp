/*
 * Builds the preset menu's texts and groups from a per-slot callback, and converts slot numbers
 * between three-digit text and slot indices. presetMenu calls slot once for current and once for
 * each slot, putting each item both into its genre group and into its page of slotsPerNumberPage
 * slots.
 */
#include "PresetMenu.h"

#include <cctype>
#include <climits>

namespace vx
{
namespace
{
constexpr const char* userGenre = "USER";
}

std::string slotNumber(int index)
{
    std::string digits = std::to_string(index + 1);
    // Index 6 gives "007"; numbers of three or more digits are left as they are.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

int parseSlotNumber(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

PresetMenuModel presetMenu(int current, const std::function<SlotEntry(int)>& slot)
{
    const bool inRange = current >= 0 && current < numPresetSlots;
    PresetMenuModel m;
    m.header = "PRESET " + slotNumber(current) + "  " + slot(current).name;
    m.saveText = "Save (overwrite " + slotNumber(current) + ")";

    // The pages are made first so that the loop can index byNumber by i / slotsPerNumberPage: slot
    // 123 lands in page 2.
    for (int page = 0; page < numPresetSlots / slotsPerNumberPage; ++page)
        m.byNumber.push_back({ slotNumber(page * slotsPerNumberPage) + "-" +
                                   slotNumber(page * slotsPerNumberPage + slotsPerNumberPage - 1),
                               {} });

    for (int i = 0; i < numPresetSlots; ++i)
    {
        const SlotEntry entry = slot(i);
        // resetSlotEnabled is only set when the loop reaches current, so an out-of-range current
        // leaves it false.
        if (i == current)
            m.resetSlotEnabled = inRange && entry.used;
        const MenuSlotItem item { menu::firstSlot + i, slotNumber(i) + "  " + entry.name, i == current };
        const std::string genre = entry.used ? userGenre : entry.factoryGenre;
        auto group = m.genres.begin();
        while (group != m.genres.end() && group->name != genre)
            ++group;
        // The user's own presets come first, wherever the first of them sits.
        if (group == m.genres.end())
            group = m.genres.insert(entry.used ? m.genres.begin() : m.genres.end(), { genre, {} });
        group->items.push_back(item);
        m.byNumber[static_cast<std::size_t>(i / slotsPerNumberPage)].items.push_back(item);
    }
    return m;
}
} // namespace vx
