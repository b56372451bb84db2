// The manual's pictures: where a musician clicks, which part of a screenshot a chapter shows, and the call-outs
// drawn onto it (numbered bubbles with a line to a highlighted control), all from the panel's geometry tables, so a
// moved key moves its click and its call-out. scripts/manual-pictures.sh drives the app with the points and draws
// the call-outs with ImageMagick.
//
//   manual_callouts centre ELEMENT               the element's centre in design units: "x y"
//   manual_callouts crop SCALE AREA              the crop of a screenshot at SCALE (0.75 for 75 %): "WxH+X+Y"
//   manual_callouts draw SCALE AREA CALLOUT...   ImageMagick drawing primitives for a screenshot cropped to AREA
//
// ELEMENT: key:N (panel key number 0..38), step:N (step key 1..16), keys:A-B (keys A to B), knob:ID, knobs:A-B,
// mini:N, sounds (the sound knobs and displays), scalelamps, screen, prev, next, led, keycap:sync|output|midi,
// top (the keycaps and the screen), midipage. AREA: full (the whole panel) or ELEMENT:MARGIN (grown by MARGIN
// design units, within the panel).
// CALLOUT: LABEL@ELEMENT@DIRECTION[@DISTANCE], the bubble placed n, s, e, w, ne, nw, se or sw of the element, its
// centre DISTANCE picture pixels (30 unless given) from the element's edge.
#include "Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using vxgeo::R;

constexpr R panel { 0.0f, 0.0f, vxgeo::designWidth, vxgeo::designHeight };
constexpr float bubbleRadius = 13.0f;    // picture pixels
constexpr float defaultDistance = 30.0f; // from the element's edge to the bubble's centre, picture pixels
constexpr float highlightMargin = 3.0f;  // around the element, picture pixels
constexpr const char* calloutColour = "#ff3b30";
constexpr const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int fontSize = 16;
constexpr float textDrop = 6.0f; // from the bubble's centre to the label's baseline

std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

R unite(const R& a, const R& b)
{
    if (a.w <= 0.0f)
        return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return { x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y };
}

R knobRect(int i)
{
    const auto& k = vxgeo::knobs[static_cast<std::size_t>(i)];
    return { k.cx - k.r, k.cy - k.r, 2.0f * k.r, 2.0f * k.r };
}

std::optional<std::pair<int, int>> range(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto a = number(text.substr(0, dash)), b = number(text.substr(dash + 1));
    if (!a || !b || *a > *b)
        return std::nullopt;
    return std::pair { *a, *b };
}

std::optional<R> element(std::string_view name)
{
    const auto colon = name.find(':');
    const std::string_view kind = name.substr(0, colon);
    const std::string_view arg = colon == std::string_view::npos ? "" : name.substr(colon + 1);
    if (kind == "key" && number(arg) && *number(arg) >= 0 && *number(arg) < vxgeo::numKeys)
        return vxgeo::anyKeyRect(*number(arg));
    if (kind == "step" && number(arg) && *number(arg) >= 1 && *number(arg) <= vxgeo::numStepKeys)
        return vxgeo::stepRect(*number(arg) - 1);
    if (kind == "keys" && range(arg) && range(arg)->second < vxgeo::numKeys)
    {
        R r;
        for (int k = range(arg)->first; k <= range(arg)->second; ++k)
            r = unite(r, vxgeo::anyKeyRect(k));
        return r;
    }
    if (kind == "knob" && vxgeo::knobOf(arg) >= 0)
        return knobRect(vxgeo::knobOf(arg));
    if (kind == "knobs" && range(arg) && range(arg)->second < vxgeo::numKnobs)
    {
        R r;
        for (int k = range(arg)->first; k <= range(arg)->second; ++k)
            r = unite(r, knobRect(k));
        return r;
    }
    if (kind == "mini" && number(arg) && *number(arg) >= 0 && *number(arg) < vxgeo::numMinis)
        return vxgeo::minis[static_cast<std::size_t>(*number(arg))].rect();
    if (name == "sounds")
    {
        R r;
        for (int k = 0; k < vxgeo::numKnobs; ++k)
            if (const auto& knob = vxgeo::knobs[static_cast<std::size_t>(k)];
                !knob.big && knob.param != vx::sp::totalAccent)
                r = unite(r, knobRect(k));
        for (const auto& m : vxgeo::minis)
            r = unite(r, m.rect());
        return r;
    }
    if (name == "scalelamps")
        return unite(vxgeo::scaleLamp(0), vxgeo::scaleLamp(vxgeo::numScales - 1));
    if (name == "screen")
        return vxgeo::screenWindow;
    if (name == "prev" || name == "next")
    {
        const auto p = name == "prev" ? vxgeo::prevArrow : vxgeo::nextArrow;
        constexpr float half = 14.0f; // the arrow's size on the screen
        return R { p.x - half, p.y - half, 2.0f * half, 2.0f * half };
    }
    if (name == "led")
        return vxgeo::ledArea;
    if (name == "keycap:sync")
        return vxgeo::syncKeycap;
    if (name == "keycap:output")
        return vxgeo::outputKeycap;
    if (name == "keycap:midi")
        return vxgeo::midiKeycap;
    if (name == "midipage")
        return vxgeo::midiPage;
    if (name == "top")
        return unite(unite(vxgeo::syncKeycap, vxgeo::midiKeycap), vxgeo::screenWindow);
    return std::nullopt;
}

std::optional<R> area(std::string_view text)
{
    if (text == "full")
        return panel;
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto margin = number(text.substr(colon + 1));
    const auto r = element(text.substr(0, colon));
    if (!margin || !r)
        return std::nullopt;
    const R grown = r->grown(static_cast<float>(*margin));
    const float x = std::max(grown.x, 0.0f), y = std::max(grown.y, 0.0f);
    return R { x, y, std::min(grown.right(), panel.w) - x, std::min(grown.bottom(), panel.h) - y };
}

// A rectangle in design units as whole picture pixels of a screenshot at scale, cropped to crop.
R pixels(const R& r, float scale, const R& crop)
{
    return { std::round((r.x - crop.x) * scale), std::round((r.y - crop.y) * scale), std::round(r.w * scale),
             std::round(r.h * scale) };
}

struct Direction
{
    std::string_view name;
    float dx, dy;
};
constexpr Direction directions[] = { { "n", 0, -1 },  { "s", 0, 1 },    { "e", 1, 0 },  { "w", -1, 0 },
                                     { "ne", 1, -1 }, { "nw", -1, -1 }, { "se", 1, 1 }, { "sw", -1, 1 } };

std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> out;
    for (auto at = text.find('@'); at != std::string_view::npos; at = text.find('@'))
    {
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.push_back(text);
    return out;
}

bool draw(float scale, const R& crop, std::string_view callout)
{
    const auto f = fields(callout);
    if (f.size() != 3 && f.size() != 4)
        return false;
    const std::string label(f[0]);
    const auto target = element(f[1]);
    const auto direction =
        std::find_if(std::begin(directions), std::end(directions), [&](const Direction& d) { return d.name == f[2]; });
    const auto distance = f.size() == 4 ? number(f[3]) : std::optional<int>(static_cast<int>(defaultDistance));
    if (!target || direction == std::end(directions) || !distance || label.find('\'') != std::string::npos)
        return false;
    const auto bubbleDistance = static_cast<float>(*distance);

    const R box = pixels(*target, scale, crop).grown(highlightMargin);
    const R image = pixels(crop, scale, crop);
    // The line leaves the box's edge (or corner) on the bubble's side.
    const float ax = box.centreX() + direction->dx * box.w / 2.0f;
    const float ay = box.centreY() + direction->dy * box.h / 2.0f;
    const float length = std::hypot(direction->dx, direction->dy);
    const float edge = bubbleRadius + 2.0f;
    const float bx = std::clamp(ax + direction->dx / length * bubbleDistance, edge, image.w - edge);
    const float by = std::clamp(ay + direction->dy / length * bubbleDistance, edge, image.h - edge);

    std::printf("fill none stroke '%s' stroke-width 3 roundrectangle %.0f,%.0f %.0f,%.0f 5,5\n", calloutColour, box.x,
                box.y, box.right(), box.bottom());
    std::printf("stroke '%s' stroke-width 3 line %.0f,%.0f %.0f,%.0f\n", calloutColour, ax, ay, bx, by);
    std::printf("fill '%s' stroke white stroke-width 2 circle %.0f,%.0f %.0f,%.0f\n", calloutColour, bx, by,
                bx + bubbleRadius, by);
    std::printf("fill white stroke none font '%s' font-size %d text-anchor middle text %.0f,%.0f '%s'\n", font,
                fontSize, bx, by + textDrop, label.c_str());
    return true;
}

int usage()
{
    std::cerr << "usage: manual_callouts centre ELEMENT | crop SCALE AREA | draw SCALE AREA LABEL@ELEMENT@DIR...\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "centre")
    {
        const auto r = element(args[1]);
        if (!r)
            return usage();
        std::printf("%.0f %.0f\n", std::floor(r->centreX()), std::floor(r->centreY()));
        return 0;
    }
    if (args.size() < 3)
        return usage();
    const float scale = std::strtof(std::string(args[1]).c_str(), nullptr);
    const auto crop = area(args[2]);
    if (!(scale > 0.0f) || !crop)
        return usage();
    if (args[0] == "crop" && args.size() == 3)
    {
        const R r = pixels(*crop, scale, panel);
        std::printf("%.0fx%.0f+%.0f+%.0f\n", r.w, r.h, r.x, r.y);
        return 0;
    }
    if (args[0] != "draw")
        return usage();
    for (std::size_t i = 3; i < args.size(); ++i)
        if (!draw(scale, *crop, args[i]))
        {
            std::cerr << "manual_callouts: cannot draw " << args[i] << '\n';
            return 2;
        }
    return 0;
}
