/*
 * Checks presetMenu, which builds the preset menu from the current slot index and a per-slot
 * lookup. Genre groups come in order of first appearance, with a USER group first that gathers the
 * used slots. The menu also has eight pages of 50 slots by number, plus a header, save text and
 * reset flag for the current slot. Slot numbers are shown one-based and zero-padded to three
 * digits.
 */
#include "PresetMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx
{
namespace
{
// The factory's genres in blocks of 50 slots, two blocks each, in the factory table's order; some slots used.
struct Bank
{
    std::vector<int> used;

    // Slot i belongs to genre i / 100, so 400 slots give four genres of 100. A listed slot is used
    // and named MINE; every other slot is named FACTORY.
    SlotEntry operator()(int i) const
    {
        static const char* genres[] = { "TECHNO", "HOUSE", "HIP HOP", "JUNGLE" };
        const bool isUsed = std::find(used.begin(), used.end(), i) != used.end();
        return { isUsed, isUsed ? "MINE " + std::to_string(i) : "FACTORY " + std::to_string(i), genres[i / 100] };
    }
};

std::vector<std::string> names(const std::vector<MenuGroup>& groups)
{
    std::vector<std::string> out;
    for (const auto& g : groups)
        out.push_back(g.name);
    return out;
}

TEST(PresetMenu, GenresInOrderOfAppearanceWithTheUsersFirst)
{
    const auto factory = presetMenu(0, Bank {});
    EXPECT_EQ(names(factory.genres), (std::vector<std::string> { "TECHNO", "HOUSE", "HIP HOP", "JUNGLE" }));
    ASSERT_EQ(factory.genres[0].items.size(), 100u);
    // An item's id is 1000 plus the slot index. Its text is the one-based number and the name
    // joined by two spaces, and its tick marks the current slot; index 100 gives 1100 and "101".
    EXPECT_EQ(factory.genres[1].items.front(), (MenuSlotItem { 1100, "101  FACTORY 100", false }));
    EXPECT_FALSE(factory.resetSlotEnabled);

    // A user preset in slot 5 (index 4) and one deep in the table: both leave their genres for USER, which comes
    // before the genre of slot 1.
    const auto mine = presetMenu(4, Bank { { 4, 250 } });
    EXPECT_EQ(names(mine.genres), (std::vector<std::string> { "USER", "TECHNO", "HOUSE", "HIP HOP", "JUNGLE" }));
    EXPECT_EQ(mine.genres[0].items,
              (std::vector<MenuSlotItem> { { 1004, "005  MINE 4", true }, { 1250, "251  MINE 250", false } }));
    // TECHNO keeps 99 of its 100 slots because index 4 moved to USER; index 250 leaves HIP HOP
    // instead.
    EXPECT_EQ(mine.genres[1].items.size(), 99u);
    EXPECT_TRUE(mine.resetSlotEnabled);
    EXPECT_EQ(mine.header, "PRESET 005  MINE 4");
    EXPECT_EQ(mine.saveText, "Save (overwrite 005)");
}

TEST(PresetMenu, EightPagesByNumberWithTheCurrentSlotTicked)
{
    const auto m = presetMenu(399, Bank {});
    ASSERT_EQ(m.byNumber.size(), 8u);
    EXPECT_EQ(m.byNumber[0].name, "001-050");
    EXPECT_EQ(m.byNumber[1].name, "051-100");
    EXPECT_EQ(m.byNumber[7].name, "351-400");
    for (const auto& page : m.byNumber)
        EXPECT_EQ(page.items.size(), 50u) << page.name;
    EXPECT_EQ(m.byNumber[7].items.back(), (MenuSlotItem { 1399, "400  FACTORY 399", true }));
    int ticks = 0;
    for (const auto& page : m.byNumber)
        for (const auto& item : page.items)
            ticks += item.ticked ? 1 : 0;
    EXPECT_EQ(ticks, 1);
}

TEST(PresetMenu, SlotNumbersAsTyped)
{
    const struct
    {
        const char* text;
        int number;
    } cases[] = { { "7", 7 },
                  { "0", 0 },
                  { "401", 401 },
                  { "12abc", 12 },
                  { "  +5", 5 },
                  { "-3", -3 },
                  { "abc", 0 },
                  { "", 0 },
                  { " 1 2", 1 },
                  { "400", 400 },
                  { "99999999999", 2147483647 } };
    // Parsing skips leading spaces, takes an optional sign, then reads digits up to the first
    // other character. It gives 0 when there are no digits and caps overflow at the int maximum.
    // 401 and -3 come back as typed.
    for (const auto& c : cases)
        EXPECT_EQ(parseSlotNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(slotNumber(0), "001");
    EXPECT_EQ(slotNumber(11), "012");
    EXPECT_EQ(slotNumber(399), "400");
}
} // namespace
} // namespace vx
