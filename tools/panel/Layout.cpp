#include "Layout.h"

#include "Geometry.h"
#include "InstrumentGroups.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <string>

namespace vxpic
{
namespace
{
using vxgeo::R;

// Heights above the panel, in design units.
constexpr float bigKeyHeight = 12.0f;
constexpr float smallKeyHeight = 8.0f;
constexpr float stepKeyHeight = 12.0f;
constexpr float keycapHeight = 10.0f;
constexpr float sideFrameWidth = 20.0f;
constexpr float sideFrameHeight = 7.0f;

// The four screws in the panel's corners.
constexpr float screwInset = sideFrameWidth + 16.0f;
constexpr float screwRadius = 5.0f;

// Printed legends: capital heights.
constexpr float labelCap = 7.0f;
constexpr float titleCap = 9.5f;

// Where the instrument section's print sits relative to its knobs.
constexpr float titleTop = 346.0f;
constexpr float titleBottom = 371.0f;
constexpr float groupMargin = 35.0f;
constexpr float knobTickInner = 1.38f; // of the knob's radius
constexpr float knobTickOuter = 1.52f;
constexpr float bigTickInner = 1.3f;
constexpr float bigTickOuter = 1.44f;

// The stripes and the dark strip along the bottom.
constexpr float stripeTop = 1034.0f;
constexpr float stripeHeight = 3.0f;
constexpr float stripTop = stripeTop + 3.0f * stripeHeight + 1.0f;

std::string q(const std::string& s)
{
    return "\"" + s + "\"";
}

// Writes "Name(a, b, ...)" with every argument already in POV-Ray's syntax.
class Scene
{
public:
    explicit Scene(std::ostream& o) : out(o) { out << std::fixed << std::setprecision(3); }

    template <typename... Args> void call(const char* macro, const Args&... args)
    {
        out << macro << "(";
        const char* sep = "";
        ((out << sep << args, sep = ", "), ...);
        out << ")\n";
    }
    void raw(const std::string& line) { out << line << "\n"; }
    void comment(const std::string& line) { out << "\n// " << line << "\n"; }

    void text(const std::string& s, const char* font, float cap, float x, float y, float align, float at,
              const char* ink)
    {
        call("Text", q(s), font, cap, x, y, align, at, ink);
    }
    void fitText(const std::string& s, const char* font, float cap, float width, float x, float y, float align,
                 float at, const char* ink)
    {
        call("FitText", q(s), font, cap, width, x, y, align, at, ink);
    }
    void key(const R& r, float height, const char* tex) { call("Key", r.x, r.y, r.w, r.h, height, tex); }
    void lens(const R& r, float at, bool round) { call("LampLens", r.x, r.y, r.w, r.h, at, round ? 1 : 0); }
    void rule(float x1, float y1, float x2, float y2, const char* tex) { call("Rule", x1, y1, x2, y2, tex); }
    void frame(float x1, float y1, float x2, float y2, float line, const char* tex)
    {
        rule(x1, y1, x2, y1 + line, tex);
        rule(x1, y2 - line, x2, y2, tex);
        rule(x1, y1, x1 + line, y2, tex);
        rule(x2 - line, y1, x2, y2, tex);
    }

private:
    std::ostream& out;
};

namespace sp = vx::sp;

const vxgeo::Knob& knob(sp::SoundParam p)
{
    return vxgeo::knobs[static_cast<size_t>(vxgeo::knobOf(vx::soundParamTable[p].id))];
}

void panelBody(Scene& s)
{
    s.comment("The panel, its side frames, the stripes and the dark strip along the bottom.");
    s.raw("box { P(0, 0, 0), P(PanelW, PanelH, -12) texture { Paint } }");
    s.call("SideFrame", 0, sideFrameWidth, sideFrameHeight);
    s.call("SideFrame", vxgeo::designWidth - sideFrameWidth, vxgeo::designWidth, sideFrameHeight);
    const char* stripes[] = { "InkBlue", "InkWhite", "InkRed" };
    for (int i = 0; i < 3; ++i)
        s.rule(sideFrameWidth, stripeTop + stripeHeight * static_cast<float>(i), vxgeo::designWidth - sideFrameWidth,
               stripeTop + stripeHeight * static_cast<float>(i + 1), stripes[i]);
    s.call("BottomStrip", stripTop, sideFrameWidth, vxgeo::designWidth - sideFrameWidth);
    for (float x : { screwInset, vxgeo::designWidth - screwInset })
        for (float y : { 30.0f, stripeTop - 22.0f })
            s.call("Screw", x, y, screwRadius);
}

void brand(Scene& s)
{
    s.comment("The maker's wordmark and the product name; the subtitle under the screen.");
    s.text("Quillfen", "FontMark", 38.0f, 62.0f, 92.0f, 0.0f, 0.0f, "InkRed");
    s.text("Vexmor", "FontName", 62.0f, 60.0f, 172.0f, 0.0f, 0.0f, "Ink");
    s.rule(62.0f, 222.0f, 520.0f, 224.5f, "InkRed");
    s.text("ELEVEN-VOICE ANALOG DRUM MACHINE", "FontNarrow", 10.0f, 62.0f, 240.0f, 0.0f, 0.0f, "Ink");
    const R& sc = vxgeo::screenWindow;
    s.call("Outlined", q("PROGRAMMABLE RHYTHM SEQUENCER"), "FontSans", 14.0f, sc.centreX(), sc.bottom() + 26.0f, 0.5f,
           0.9f);
}

void keycaps(Scene& s)
{
    s.comment("The three blank keycaps along the top.");
    for (const R& r : { vxgeo::syncKeycap, vxgeo::outputKeycap, vxgeo::midiKeycap })
        s.key(r, keycapHeight, "Beige");
}

void windows(Scene& s)
{
    s.comment("The screen, the LED and the ten small displays behind dark glass.");
    const R& sc = vxgeo::screenWindow;
    s.call("Window", sc.x, sc.y, sc.w, sc.h, 7, "Glass");
    const R& led = vxgeo::ledArea;
    s.call("Window", led.x, led.y, led.w, led.h, 4, "LedGlass");
    s.text("MEAS / TEMPO", "FontNarrow", labelCap, led.centreX(), led.y - 12.0f, 0.5f, 0.0f, "Ink");
    for (const vxgeo::Mini& m : vxgeo::minis)
    {
        const R r = m.rect();
        s.call("Window", r.x, r.y, r.w, r.h, 3, "Glass");
    }
}

struct KnobLabel
{
    sp::SoundParam param;
    const char* label;
};

constexpr KnobLabel knobLabels[] = {
    { sp::bdTune, "TUNE" },         { sp::bdLevel, "LEVEL" },      { sp::bdAttack, "ATTACK" },
    { sp::bdDecay, "DECAY" },       { sp::sdTune, "TUNE" },        { sp::sdLevel, "LEVEL" },
    { sp::sdDecay, "DECAY" },       { sp::sdSnappy, "SNAPPY" },    { sp::ltTune, "TUNE" },
    { sp::ltLevel, "LEVEL" },       { sp::ltDecay, "DECAY" },      { sp::mtTune, "TUNE" },
    { sp::mtLevel, "LEVEL" },       { sp::mtDecay, "DECAY" },      { sp::htTune, "TUNE" },
    { sp::htLevel, "LEVEL" },       { sp::htDecay, "DECAY" },      { sp::rsLevel, "LEVEL" },
    { sp::cpLevel, "LEVEL" },       { sp::rsTune, "TUNE" },        { sp::cpTune, "TUNE" },
    { sp::hhTune, "TUNE" },         { sp::hhLevel, "LEVEL" },      { sp::chDecay, "CH DECAY" },
    { sp::ohDecay, "OH DECAY" },    { sp::ccLevel, "LEVEL" },      { sp::rcLevel, "LEVEL" },
    { sp::ccDecay, "CRASH DECAY" }, { sp::rcDecay, "RIDE DECAY" }, { sp::totalAccent, "LEVEL" },
};

const char* labelOf(sp::SoundParam p)
{
    for (const KnobLabel& l : knobLabels)
        if (l.param == p)
            return l.label;
    return "";
}

void instrumentSection(Scene& s)
{
    s.comment("The instrument section: title boxes, small knobs with their scales and labels.");
    float previousRight = 0.0f;
    for (const vxgeo::InstrumentGroup& g : vxgeo::instrumentGroups)
    {
        float left = 1e9f, right = -1e9f;
        for (sp::SoundParam p : g.knobs)
        {
            left = std::min(left, knob(p).cx);
            right = std::max(right, knob(p).cx);
        }
        left -= groupMargin;
        right += groupMargin;
        s.call("TitleBox", left + 2.0f, titleTop, right - 2.0f, titleBottom, q(std::string(g.title)), titleCap);
        // A thin rule between neighbouring groups.
        if (previousRight > 0.0f && left - previousRight < 20.0f)
            s.rule((left + previousRight) / 2.0f - 0.6f, titleTop, (left + previousRight) / 2.0f + 0.6f, 565.0f, "Ink");
        previousRight = right;
    }
    for (const vxgeo::Knob& k : vxgeo::knobs)
    {
        if (k.big)
            continue;
        s.call("SmallKnob", k.cx, k.cy, k.r);
        s.call("Ticks", k.cx, k.cy, knobTickInner * k.r, knobTickOuter * k.r, 11, 1.1f);
        s.fitText(labelOf(k.param), "FontNarrow", labelCap, 64.0f, k.cx, k.cy - knobTickOuter * k.r - 6.5f, 0.5f, 0.0f,
                  "Ink");
    }
}

void bigKnob(Scene& s, sp::SoundParam p, const char* name, const char* low, const char* high)
{
    const vxgeo::Knob& k = knob(p);
    s.call("BigKnob", k.cx, k.cy, k.r);
    s.call("Ticks", k.cx, k.cy, bigTickInner * k.r, bigTickOuter * k.r, 11, 1.6f);
    const float reach = 1.58f * k.r, down = std::cos(150.0f * 3.14159265f / 180.0f);
    s.text(low, "FontNarrow", labelCap, k.cx - 0.5f * reach, k.cy - down * reach + 2.0f, 0.5f, 0.0f, "Ink");
    s.text(high, "FontNarrow", labelCap, k.cx + 0.5f * reach, k.cy - down * reach + 2.0f, 0.5f, 0.0f, "Ink");
    s.text(name, "FontSans", 9.0f, k.cx, k.cy + 1.62f * k.r + 4.0f, 0.5f, 0.0f, "Ink");
}

// The printed words above and under the middle row's keys: (first key, last key, line above, second line above,
// blue line under).
struct KeyLegend
{
    int first, last;
    const char* above;
    const char* above2;
    const char* under;
};

void middleRow(Scene& s)
{
    s.comment("The middle row: START, STOP/CONT, the small keys with their lamps, ENTER and the two big knobs.");
    for (int i : { 0, 1, 16 })
        s.key(vxgeo::keyRect(i), bigKeyHeight, "Cream");
    for (int i = 2; i <= 15; ++i)
    {
        s.key(vxgeo::keyRect(i), smallKeyHeight, "KeyGrey");
        s.lens(vxgeo::functionLamp(i, false), smallKeyHeight, false);
    }
    const KeyLegend legends[] = {
        { 0, 0, "START", "", "" },
        { 1, 1, "STOP / CONT", "", "" },
        { 2, 5, "TRACK PLAY", "", "TRACK WRITE" },
        { 6, 9, "PATTERN PLAY", "", "PATTERN WRITE" },
        { 10, 10, "TEMPO", "(STEP)", "" },
        { 11, 11, "BACK", "(TAP)", "" },
        { 12, 12, "FWD", "", "" },
        { 10, 12, "", "", "PATTERN WRITE MODE" },
        { 13, 13, "AVAILABLE", "MEAS", "BANK" },
        { 14, 14, "CYCLE", "GUIDE", "LAST MEAS" },
        { 15, 15, "TAPE", "SYNC", "TEMPO MODE" },
        { 16, 16, "CARTRIDGE", "/ENTER", "TOTAL ACCENT" },
    };
    for (const KeyLegend& l : legends)
    {
        const R a = vxgeo::keyRect(l.first), b = vxgeo::keyRect(l.last);
        const float cx = (a.x + b.right()) / 2.0f, width = b.right() - a.x + 8.0f;
        // Two lines above: a second line of the label, or the numbers over a span of keys.
        const bool twoLines = l.above2[0] != '\0' || l.last > l.first;
        if (l.above[0] != '\0')
            s.fitText(l.above, "FontNarrow", labelCap, width, cx, a.y - (twoLines ? 24.0f : 12.0f), 0.5f, 0.0f, "Ink");
        if (l.above2[0] != '\0')
            s.fitText(l.above2, "FontNarrow", labelCap, width, cx, a.y - 12.0f, 0.5f, 0.0f, "Ink");
        if (l.under[0] != '\0')
            s.fitText(l.under, "FontNarrow", labelCap, width, cx, b.bottom() + 12.0f, 0.5f, 0.0f, "InkBlue");
    }
    // Numbers over the track and pattern keys.
    for (int i = 2; i <= 9; ++i)
    {
        const R r = vxgeo::keyRect(i);
        s.text(std::to_string((i - 2) % 4 + 1), "FontSans", 6.0f, r.centreX(), r.y - 9.0f, 0.5f, 0.0f, "Ink");
    }
    s.text("EXT INST", "FontNarrow", labelCap, vxgeo::keyRect(9).centreX(), vxgeo::keyRect(9).bottom() + 24.0f, 0.5f,
           0.0f, "InkBlue");
    bigKnob(s, sp::tempo, "TEMPO", "SLOW", "FAST");
    bigKnob(s, sp::volume, "VOLUME", "MIN", "MAX");
}

void lowerLeft(Scene& s)
{
    s.comment("The six keys at the lower left and the scale indicator.");
    struct Legend
    {
        int key;
        const char* line1;
        const char* line2;
    };
    const Legend legends[] = {
        { 17, "LAST STEP", "" },        { 18, "SCALE", "" }, { 19, "SHUFFLE", "/FLAM" }, { 20, "CLEAR", "" },
        { 21, "INSTRUMENT", "SELECT" }, { 22, "SHIFT", "" },
    };
    for (const Legend& l : legends)
    {
        const R r = vxgeo::keyRect(l.key);
        s.key(r, smallKeyHeight, "KeyGrey");
        s.lens(vxgeo::functionLamp(l.key, false), smallKeyHeight, false);
        const float y = r.bottom() + 10.0f;
        if (l.key == 22)
        {
            s.call("TitleBox", r.x - 4.0f, y - 6.5f, r.right() + 4.0f, y + 6.5f, q(l.line1), labelCap);
            continue;
        }
        s.fitText(l.line1, "FontNarrow", labelCap, 52.0f, r.centreX(), y, 0.5f, 0.0f, "Ink");
        if (l.line2[0] != '\0')
            s.fitText(l.line2, "FontNarrow", labelCap, 52.0f, r.centreX(), y + 10.0f, 0.5f, 0.0f, "Ink");
    }
    const char* scales[] = { "\u266a 1/16", "\u266a 1/16  3", "\u266c 1/32", "\u266a 1/8  3" };
    for (int j = 0; j < vxgeo::numScales; ++j)
    {
        const R lamp = vxgeo::scaleLamp(j);
        const float y = vxgeo::scaleLampY[static_cast<size_t>(j)];
        s.call("TitleBox", lamp.x - 6.0f, y - 10.0f, lamp.x + 96.0f, y + 10.0f, q(""), labelCap);
        s.text(scales[j], "FontSans", 8.0f, lamp.right() + 9.0f, y, 0.0f, 0.1f, "InkWhite");
        s.lens(lamp, 0.1f, true);
    }
}

void stepSection(Scene& s)
{
    s.comment("The sixteen step keys, the bar of their second functions and the instrument boxes.");
    const char* second[] = { "1", "2", "3",    "4",   "5",   "6",    "7",      "8",
                             "9", "0", "COPY", "INS", "DEL", "SAVE", "VERIFY", "LOAD" };
    for (int k = 0; k < vxgeo::numStepKeys; ++k)
    {
        const R r = vxgeo::stepRect(k);
        s.key(r, stepKeyHeight, "StepBeige");
        s.lens(vxgeo::stepLamp(k, false), stepKeyHeight, false);
        s.text(std::to_string(k + 1), "FontSans", 10.0f, r.centreX(), r.bottom() - 20.0f, 0.5f, stepKeyHeight, "Ink");
    }
    const R first = vxgeo::stepRect(0), last = vxgeo::stepRect(vxgeo::numStepKeys - 1);
    const float barTop = first.bottom() + 8.0f, barBottom = barTop + 17.0f;
    s.call("TitleBox", first.x, barTop, last.right(), barBottom, q(""), labelCap);
    for (int k = 0; k < vxgeo::numStepKeys; ++k)
        s.text(second[k], "FontNarrow", labelCap, vxgeo::stepX[static_cast<size_t>(k)], (barTop + barBottom) / 2.0f,
               0.5f, 0.1f, "InkWhite");
    const char* instruments[] = { "BASS DRUM", "SNARE DRUM",           "LOW TOM",           "MID TOM",
                                  "HI TOM",    "RIM SHOT / HAND CLAP", "CLOSED HAT / OPEN", "CRASH / RIDE" };
    const float boxTop = barBottom + 6.0f, boxBottom = boxTop + 20.0f;
    for (int p = 0; p < 8; ++p)
    {
        const R a = vxgeo::stepRect(2 * p), b = vxgeo::stepRect(2 * p + 1);
        s.frame(a.x + 1.0f, boxTop, b.right() - 1.0f, boxBottom, 1.2f, "Ink");
        s.fitText(instruments[p], "FontNarrow", labelCap, b.right() - a.x - 10.0f, (a.x + b.right()) / 2.0f,
                  (boxTop + boxBottom) / 2.0f, 0.5f, 0.0f, "Ink");
    }
}
} // namespace

void writeLayout(std::ostream& out)
{
    Scene s(out);
    s.raw("// Written by panel_scene from the panel geometry; do not edit.");
    panelBody(s);
    brand(s);
    keycaps(s);
    windows(s);
    instrumentSection(s);
    middleRow(s);
    lowerLeft(s);
    stepSection(s);
}
} // namespace vxpic
