#include "Accessibility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vxgeo
{
namespace
{
const std::vector<Control>& controls()
{
    return panelControls().controls;
}

const Control* find(ControlKind kind, int index)
{
    for (const auto& c : controls())
        if (c.kind == kind && c.index == index)
            return &c;
    return nullptr;
}

// Every control of the geometry is one object, named once, where the geometry puts it; a click at its centre hits
// it, so what a reader names and what the mouse plays are the same control.
TEST(PanelControls, EveryControlOfTheGeometryOnceWhereItIs)
{
    std::vector<std::pair<ControlKind, int>> expected;
    for (int i = 0; i < numKnobs; ++i)
        expected.emplace_back(ControlKind::knob, i);
    for (int i = 0; i < numKeys; ++i)
        expected.emplace_back(ControlKind::key, i);
    for (int i = 0; i < numMinis; ++i)
        expected.emplace_back(ControlKind::mini, i);
    for (auto kind : { ControlKind::led, ControlKind::presetMenu, ControlKind::prevPreset, ControlKind::nextPreset,
                       ControlKind::syncKey, ControlKind::outputKey, ControlKind::midiKey })
        expected.emplace_back(kind, 0);
    expected.emplace_back(ControlKind::screenLine, 0);
    expected.emplace_back(ControlKind::screenLine, 2);
    EXPECT_EQ(controls().size(), expected.size());

    std::set<std::string> names;
    for (const auto& [kind, index] : expected)
    {
        const Control* c = find(kind, index);
        ASSERT_NE(c, nullptr) << static_cast<int>(kind) << " " << index;
        EXPECT_TRUE(names.insert(c->name).second) << c->name << " named twice";
        const R& a = c->area;
        switch (kind)
        {
        case ControlKind::knob:
        {
            const auto& k = knobs[static_cast<std::size_t>(index)];
            EXPECT_EQ(a, (R { k.cx - k.r, k.cy - k.r, 2 * k.r, 2 * k.r })) << c->name;
            break;
        }
        case ControlKind::key:
            EXPECT_EQ(a, anyKeyRect(index)) << c->name;
            break;
        case ControlKind::mini:
            EXPECT_EQ(a, minis[static_cast<std::size_t>(index)].rect()) << c->name;
            break;
        default:
            EXPECT_GT(a.w, 0.0f) << c->name;
        }
        // The screen's texts are clicked as the screen; every other control is a place of its own.
        const Hit hit = hitOf(*c);
        if (kind == ControlKind::led || kind == ControlKind::screenLine)
            EXPECT_EQ(hit, Hit {}) << c->name;
        else
        {
            EXPECT_EQ(hitTest(a.centreX(), a.centreY(), false), hit) << c->name;
            EXPECT_EQ(controlOf(hit), static_cast<int>(c - controls().data())) << c->name;
        }
        // A display whose tune no knob turns is turned itself.
        const bool turnsAlone =
            kind == ControlKind::mini && knobOf(vx::soundParamTable[miniParam[static_cast<std::size_t>(index)]].id) < 0;
        const bool shown =
            kind == ControlKind::led || kind == ControlKind::screenLine || (kind == ControlKind::mini && !turnsAlone);
        EXPECT_EQ(c->role == Role::text, shown) << c->name;
        const unsigned turns = actions::increase | actions::decrease | actions::setValue;
        EXPECT_EQ(c->actions, c->role == Role::button   ? actions::press
                              : c->role == Role::slider ? turns
                                                        : 0u)
            << c->name;
        EXPECT_EQ(c->role == Role::slider, kind == ControlKind::knob || turnsAlone) << c->name;
    }
}

TEST(PanelControls, NamedAsThePanelPrintsThem)
{
    const struct
    {
        ControlKind kind;
        int index;
        const char* name;
    } cases[] = {
        { ControlKind::knob, 1, "BASS DRUM LEVEL" },
        { ControlKind::knob, 21, "HI-HAT TUNE" },
        { ControlKind::knob, 23, "CLOSED HI-HAT DECAY" },
        { ControlKind::knob, 29, "TOTAL ACCENT" },
        { ControlKind::knob, 30, "TEMPO" },
        { ControlKind::key, 10, "TEMPO (STEP)" },
        { ControlKind::key, 7, "PATTERN PLAY 2" },
        { ControlKind::key, 27, "STEP 5" },
        { ControlKind::key, 16, "ENTER" },
        { ControlKind::mini, 7, "HI-HAT TUNE DISPLAY" },
        { ControlKind::mini, 8, "CRASH TUNE" },
        { ControlKind::led, 0, "MEAS / TEMPO" },
        { ControlKind::syncKey, 0, "SYNC" },
        { ControlKind::presetMenu, 0, "PRESET" },
        { ControlKind::screenLine, 2, "STATUS" },
    };
    for (const auto& c : cases)
    {
        const Control* control = find(c.kind, c.index);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->name, c.name);
    }
}

// Top to bottom, left to right, a group's controls together: the order Tab walks and a reader reads.
TEST(PanelControls, InReadingOrderWithGroupsKeptTogether)
{
    const std::vector<std::string> order {
        "SYNC", "OUTPUT", "MIDI",
        // The screen.
        "MODE", "PREVIOUS PRESET", "PRESET", "NEXT PRESET", "STATUS",
        // The instrument section, group by group.
        "TOTAL ACCENT", "BASS DRUM TUNE", "BASS DRUM LEVEL", "BASS DRUM ATTACK", "BASS DRUM DECAY",
        "BASS DRUM TUNE DISPLAY", "SNARE DRUM TUNE", "SNARE DRUM LEVEL", "SNARE DRUM DECAY", "SNARE DRUM SNAPPY",
        "SNARE DRUM TUNE DISPLAY", "LOW TOM TUNE", "LOW TOM LEVEL", "LOW TOM DECAY", "LOW TOM TUNE DISPLAY",
        "MID TOM TUNE", "MID TOM LEVEL", "MID TOM DECAY", "MID TOM TUNE DISPLAY", "HI TOM TUNE", "HI TOM LEVEL",
        "HI TOM DECAY", "HI TOM TUNE DISPLAY", "RIM SHOT LEVEL", "HAND CLAP LEVEL", "RIM SHOT TUNE", "HAND CLAP TUNE",
        "RIM SHOT TUNE DISPLAY", "HAND CLAP TUNE DISPLAY", "HI-HAT TUNE", "HI-HAT LEVEL", "CLOSED HI-HAT DECAY",
        "OPEN HI-HAT DECAY", "HI-HAT TUNE DISPLAY", "CRASH LEVEL", "RIDE LEVEL", "CRASH DECAY", "RIDE DECAY",
        "CRASH TUNE", "RIDE TUNE",
        // The middle row.
        "START", "STOP/CONT", "MEAS / TEMPO", "TEMPO", "TRACK PLAY 1", "TRACK PLAY 2", "TRACK PLAY 3", "TRACK PLAY 4",
        "PATTERN PLAY 1", "PATTERN PLAY 2", "PATTERN PLAY 3", "PATTERN PLAY 4", "TEMPO (STEP)", "BACK (TAP)", "FWD",
        "AVAILABLE MEAS", "CYCLE GUIDE", "TAPE SYNC", "ENTER", "VOLUME",
        // The six keys at the lower left, then the step keys beside the last two.
        "LAST STEP", "SCALE", "SHUFFLE/FLAM", "CLEAR", "INSTRUMENT SELECT", "SHIFT", "STEP 1", "STEP 2", "STEP 3",
        "STEP 4", "STEP 5", "STEP 6", "STEP 7", "STEP 8", "STEP 9", "STEP 10", "STEP 11", "STEP 12", "STEP 13",
        "STEP 14", "STEP 15", "STEP 16"
    };
    ASSERT_EQ(controls().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(controls()[i].name, order[i]) << "at " << i;

    // Each group's controls follow one another, under the group's printed name.
    const auto& groups = panelControls().groups;
    std::map<int, int> lastSeen;
    for (int i = 0; i < static_cast<int>(controls().size()); ++i)
    {
        const int g = controls()[static_cast<std::size_t>(i)].group;
        if (g < 0)
            continue;
        ASSERT_LT(g, static_cast<int>(groups.size()));
        if (lastSeen.contains(g))
        {
            EXPECT_EQ(lastSeen[g], i - 1) << groups[static_cast<std::size_t>(g)].name << " is split";
        }
        lastSeen[g] = i;
    }
    EXPECT_EQ(groups[static_cast<std::size_t>(find(ControlKind::knob, 18)->group)].name, "RIM SHOT HAND CLAP");
    EXPECT_EQ(groups[static_cast<std::size_t>(find(ControlKind::key, 11)->group)].name, "PATTERN WRITE MODE");
    EXPECT_EQ(find(ControlKind::key, 13)->group, -1);
}

// A tall area starts its own row lower down instead of pulling the row above apart.
TEST(ReadingOrder, RowsFromTheTopEachFromTheLeft)
{
    const std::vector<R> areas {
        { 20, 2, 10, 10 },  // 0: first row, right
        { 20, 15, 10, 30 }, // 1: tall, second row, right
        { 0, 0, 10, 10 },   // 2: first row, left
        { 0, 20, 10, 10 },  // 3: second row, left
    };
    EXPECT_EQ(readingOrder(areas), (std::vector<std::size_t> { 2, 0, 3, 1 }));
    EXPECT_TRUE(readingOrder({}).empty());
}
} // namespace
} // namespace vxgeo
