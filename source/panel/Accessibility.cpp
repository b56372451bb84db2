/*
 * Builds, once, the list of everything an assistive client can find on the panel, and maps between
 * those controls and hit-test results. unordered() collects the knobs, mini displays, function and
 * step keys, screen lines, preset arrows, keycaps and the LED. Each gets a role, a printed name,
 * an area, a group and action bits, and each group's area then becomes the box around its members.
 * ordered() puts the groups and lone controls into reading order, then each group's members, so a
 * group's controls stay next to one another. panelControls() keeps that result in a function-local
 * static, and controlOf searches it.
 */
#include "Accessibility.h"

#include "InstrumentGroups.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vxgeo
{
namespace
{
// Indexed by function key number 0..22 in the same order as the functionKeys table, so
// keyNames[key] names the rectangle keyRect(key) returns.
constexpr std::array<const char*, numFunctionKeys> keyNames {
    "START",
    "STOP/CONT",
    "TRACK PLAY 1",
    "TRACK PLAY 2",
    "TRACK PLAY 3",
    "TRACK PLAY 4",
    "PATTERN PLAY 1",
    "PATTERN PLAY 2",
    "PATTERN PLAY 3",
    "PATTERN PLAY 4",
    "TEMPO (STEP)", // the key's second line tells it from the TEMPO knob
    "BACK (TAP)",
    "FWD",
    "AVAILABLE MEAS",
    "CYCLE GUIDE",
    "TAPE SYNC",
    "ENTER",
    "LAST STEP",
    "SCALE",
    "SHUFFLE/FLAM",
    "CLEAR",
    "INSTRUMENT SELECT",
    "SHIFT",
};

// Keys printed under one legend: (legend, first key, last key).
struct KeyRow
{
    const char* legend;
    int first, last;
};
// first and last are inclusive key numbers, e.g. keys 10..12 (TEMPO, BACK, FWD) read as PATTERN
// WRITE MODE; keys in no row keep group -1.
constexpr std::array<KeyRow, 3> keyRows { {
    { "TRACK PLAY", 2, 5 },
    { "PATTERN PLAY", 6, 9 },
    { "PATTERN WRITE MODE", 10, 12 },
} };

// Line numbers as screenLine() takes them; the preset line becomes the PRESET button and the other
// two become text.
constexpr int modeLine = 0;
constexpr int presetLine = 1;
constexpr int statusLine = 2;

// Only ASCII a..z change, by shifting each into A..Z; every other byte, including non-ASCII ones,
// passes through unchanged.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// The square around the knob's top face, e.g. cx 243.5, cy 423, r 20.5 gives {223, 402.5, 41, 41}.
R knobBox(const Knob& k) noexcept
{
    return { k.cx - k.r, k.cy - k.r, 2.0f * k.r, 2.0f * k.r };
}

// The smallest rectangle covering both, e.g. {0, 0, 10, 10} and {20, 5, 5, 5} give x 0, y 0, right
// 25, bottom 10, so {0, 0, 25, 10}.
R around(const R& a, const R& b) noexcept
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return { x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y };
}

// Bits 2 | 4 | 8 = 14: everything a slider offers and no press.
constexpr unsigned turnable = actions::increase | actions::decrease | actions::setValue;

// Every control with its group, in no particular order.
PanelControls unordered()
{
    PanelControls p;
    // Appends a group and returns its index, the value stored in Control::group.
    const auto group = [&p](std::string name)
    {
        p.groups.push_back({ std::move(name), {} });
        return static_cast<int>(p.groups.size()) - 1;
    };
    const auto add = [&p](ControlKind kind, int index, Role role, std::string name, R area, int g, unsigned act) {
        p.controls.push_back({ kind, index, role, std::move(name), area, g, act });
    };
    // Every button offers press and nothing else.
    const auto button = [&add](ControlKind kind, int index, std::string name, R area, int g)
    { add(kind, index, Role::button, std::move(name), area, g, actions::press); };

    // These are the first groups created, so instrumentGroup[i] ends up equal to i.
    std::array<int, numInstrumentGroups> instrumentGroup {};
    for (std::size_t i = 0; i < instrumentGroups.size(); ++i)
        instrumentGroup[i] = group(std::string(instrumentGroups[i].title));
    // The first instrument group listing the parameter, or -1; the TEMPO and VOLUME knobs are in
    // no list and so stand alone.
    const auto groupHolding = [&](vx::sp::SoundParam param)
    {
        for (std::size_t i = 0; i < instrumentGroups.size(); ++i)
            if (instrumentGroups[i].holds(param))
                return instrumentGroup[i];
        return -1;
    };
    for (int i = 0; i < numKnobs; ++i)
    {
        const auto& k = knobs[static_cast<std::size_t>(i)];
        add(ControlKind::knob, i, Role::slider, upper(std::string(vx::soundParamTable[k.param].name)), knobBox(k),
            groupHolding(k.param), turnable);
    }
    // A display stands under its group's knobs (the cymbals' tunes have no knob of their own).
    const auto groupAbove = [&](const Mini& m)
    {
        // A group spans from its leftmost knob's left edge to its rightmost knob's right edge, and
        // the first group whose span holds the display's centre wins. E.g. the bass drum knobs
        // span 223..334, which holds mini 0's centre 278.
        for (std::size_t i = 0; i < instrumentGroups.size(); ++i)
        {
            // Starting from the panel's full width and from 0 lets the first knob set both edges.
            float left = designWidth, right = 0.0f;
            for (const auto param : instrumentGroups[i].knobs)
            {
                // Each parameter listed in a group has a knob in the knobs table, so knobOf finds
                // an index here.
                const auto& k = knobs[static_cast<std::size_t>(knobOf(vx::soundParamTable[param].id))];
                left = std::min(left, k.cx - k.r);
                right = std::max(right, k.cx + k.r);
            }
            if (m.cx >= left && m.cx <= right)
                return instrumentGroup[i];
        }
        return -1;
    };
    // A display shows its tune; where no knob turns that tune (the cymbals'), the display is the control that does.
    for (int i = 0; i < numMinis; ++i)
    {
        const auto& m = minis[static_cast<std::size_t>(i)];
        const auto& tune = vx::soundParamTable[miniParam[static_cast<std::size_t>(i)]];
        // The crash and ride tunes have no knob, so minis 8 and 9 become sliders named after their
        // tune. The others become text with no actions, which the keyboard passes over.
        if (knobOf(tune.id) < 0)
            add(ControlKind::mini, i, Role::slider, upper(std::string(tune.name)), m.rect(), groupAbove(m), turnable);
        else
            add(ControlKind::mini, i, Role::text, upper(vx::auxNames[i]) + " TUNE DISPLAY", m.rect(), groupAbove(m), 0);
    }

    // -1 leaves keys under no printed legend, such as START or SHIFT, as lone controls.
    std::array<int, numFunctionKeys> keyGroup;
    keyGroup.fill(-1);
    for (const auto& row : keyRows)
    {
        const int g = group(row.legend);
        for (int key = row.first; key <= row.last; ++key)
            keyGroup[static_cast<std::size_t>(key)] = g;
    }
    for (int key = 0; key < numFunctionKeys; ++key)
        button(ControlKind::key, key, keyNames[static_cast<std::size_t>(key)], keyRect(key),
               keyGroup[static_cast<std::size_t>(key)]);
    // Step keys take key numbers 23..38 and the names STEP 1..16, all in one group.
    const int steps = group("STEP KEYS");
    for (int k = 0; k < numStepKeys; ++k)
        button(ControlKind::key, firstStepKey + k, "STEP " + std::to_string(k + 1), stepRect(k), steps);

    // The order of adding does not matter here, because ordered() sorts the controls by position
    // afterwards.
    const int screen = group("SCREEN");
    add(ControlKind::screenLine, modeLine, Role::text, "MODE", screenLine(modeLine), screen, 0);
    button(ControlKind::prevPreset, 0, "PREVIOUS PRESET", prevArrowBand, screen);
    button(ControlKind::presetMenu, 0, "PRESET", screenLine(presetLine), screen);
    button(ControlKind::nextPreset, 0, "NEXT PRESET", nextArrowBand, screen);
    add(ControlKind::screenLine, statusLine, Role::text, "STATUS", screenLine(statusLine), screen, 0);

    // The LED and the three keycaps belong to no group.
    add(ControlKind::led, 0, Role::text, "MEAS / TEMPO", ledArea, -1, 0);
    button(ControlKind::syncKey, 0, "SYNC", syncKeycap, -1);
    button(ControlKind::outputKey, 0, "OUTPUT", outputKeycap, -1);
    button(ControlKind::midiKey, 0, "MIDI", midiKeycap, -1);

    // A group's box starts from its first member's rectangle rather than from the default R at the
    // origin, which would stretch every box to (0, 0).
    std::vector<bool> seen(p.groups.size(), false);
    for (const auto& c : p.controls)
    {
        if (c.group < 0)
            continue;
        auto& g = p.groups[static_cast<std::size_t>(c.group)];
        g.area = seen[static_cast<std::size_t>(c.group)] ? around(g.area, c.area) : c.area;
        seen[static_cast<std::size_t>(c.group)] = true;
    }
    return p;
}

// The controls in reading order: the groups and the controls on their own as they stand on the panel, and inside a
// group its controls as they stand in it.
PanelControls ordered()
{
    PanelControls p = unordered();
    // A grouped control is placed by its group's whole box, so the group moves as one entry.
    const auto areaOf = [&p](const Control& c)
    { return c.group < 0 ? c.area : p.groups[static_cast<std::size_t>(c.group)].area; };
    // One entry per group (its first control stands for it) and per control on its own.
    std::vector<std::size_t> entries;
    // Parallel to entries: entryAreas[e] is the area of the entry whose first control is
    // p.controls[entries[e]].
    std::vector<R> entryAreas;
    std::vector<bool> groupSeen(p.groups.size(), false);
    for (std::size_t i = 0; i < p.controls.size(); ++i)
    {
        const auto& c = p.controls[i];
        if (c.group >= 0)
        {
            // Only a group's first control makes an entry; the other members are gathered again
            // below.
            if (groupSeen[static_cast<std::size_t>(c.group)])
                continue;
            groupSeen[static_cast<std::size_t>(c.group)] = true;
        }
        entries.push_back(i);
        entryAreas.push_back(areaOf(c));
    }
    std::vector<Control> controls;
    // readingOrder returns indices into entryAreas, which lead back through entries to the
    // control.
    for (const std::size_t e : readingOrder(entryAreas))
    {
        const auto& first = p.controls[entries[e]];
        if (first.group < 0)
        {
            controls.push_back(first);
            continue;
        }
        // Members are taken in unordered() order, and readingOrder's stable sorts keep ties in
        // that order.
        std::vector<const Control*> members;
        std::vector<R> memberAreas;
        for (const auto& c : p.controls)
            if (c.group == first.group)
            {
                members.push_back(&c);
                memberAreas.push_back(c.area);
            }
        for (const std::size_t m : readingOrder(memberAreas))
            controls.push_back(*members[m]);
    }
    // The groups keep their indices, so every control's group field stays valid after the
    // reordering.
    p.controls = std::move(controls);
    return p;
}
} // namespace

const PanelControls& panelControls()
{
    // Built on the first call (C++ makes this initialisation thread-safe) and kept for the
    // program's life, so the reference stays valid.
    static const PanelControls controls = ordered();
    return controls;
}

// The preset line maps to the screen hit; the LED and the mode and status lines fall through to
// the default Hit of kind none, index -1.
Hit hitOf(const Control& control) noexcept
{
    switch (control.kind)
    {
    case ControlKind::knob:
        return { HitKind::knob, control.index };
    case ControlKind::key:
        return { HitKind::key, control.index };
    case ControlKind::mini:
        return { HitKind::mini, control.index };
    case ControlKind::presetMenu:
        return { HitKind::screen, 0 };
    case ControlKind::prevPreset:
        return { HitKind::prevPreset, 0 };
    case ControlKind::nextPreset:
        return { HitKind::nextPreset, 0 };
    case ControlKind::syncKey:
        return { HitKind::syncKey, 0 };
    case ControlKind::outputKey:
        return { HitKind::outputKey, 0 };
    case ControlKind::midiKey:
        return { HitKind::midiKey, 0 };
    case ControlKind::led:
    case ControlKind::screenLine:
        break;
    }
    return {};
}

// Returning early on none keeps the LED and screen-line entries, whose hitOf is also none, from
// matching.
int controlOf(const Hit& hit) noexcept
{
    if (hit.kind == HitKind::none)
        return -1;
    const auto& controls = panelControls().controls;
    // A linear search in which the first match wins; the result is the control's position in
    // reading order.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (hitOf(controls[i]) == hit)
            return static_cast<int>(i);
    return -1;
}

// E.g. A {0, 0, 10, 10}, B {20, 2, 10, 10} and C {5, 30, 10, 10}. A starts the first row and B's
// centre 7 lies within A's 0..10, so the row is A, B by x; C starts the next, giving A, B, C.
// Empty input gives an empty order.
std::vector<std::size_t> readingOrder(const std::vector<R>& areas)
{
    std::vector<std::size_t> byTop(areas.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t { 0 });
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return areas[a].y < areas[b].y; });
    std::vector<bool> read(areas.size(), false);
    std::vector<std::size_t> order;
    for (const std::size_t first : byTop)
    {
        if (read[first])
            continue;
        std::vector<std::size_t> row;
        for (const std::size_t i : byTop)
        {
            const float centre = areas[i].centreY();
            // Each area joins a row once, the first row whose starter's y..bottom holds its
            // centre, so each index appears once in the result.
            if (!read[i] && centre >= areas[first].y && centre <= areas[first].bottom())
                row.push_back(i);
        }
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) { return areas[a].x < areas[b].x; });
        for (const std::size_t i : row)
        {
            read[i] = true;
            order.push_back(i);
        }
    }
    return order;
}
} // namespace vxgeo
