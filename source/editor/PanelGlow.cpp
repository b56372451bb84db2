// The glowing texts: the screen, the small tune displays and the LED, each drawn crisp over a blurred halo that is
// kept until its text changes.
#include "PanelPalette.h"
#include "PanelShapes.h"
#include "PanelView.h"
#include "VexmorPanel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The halo image extends this far past each side of its element.
constexpr float haloReach = 8.0f;    // units the glow reaches beyond its element
// Worked size: a 100 by 20 unit element gives a (100 + 16) × 2 = 232 by (20 + 16) × 2 = 72 pixel
// halo.
constexpr int haloPixelsPerUnit = 2; // the halo's resolution
constexpr int blurRadius = 6;
// Three box-blur passes approximate a Gaussian blur.
constexpr int blurPasses = 3;

const juce::Colour miniInk { 0xffbed6fc };
const juce::Colour ledInk { 0xffb8d0fa };
constexpr float screenHaloOpacity = 0.75f;
constexpr float miniHaloOpacity = 0.6f;
constexpr float ledHaloOpacity = 0.8f;
constexpr float miniTextHeight = 17.0f;
constexpr float scanLineAlpha = 0.07f;

juce::Rectangle<float> rect(const vxgeo::R& r)
{
    return { r.x, r.y, r.w, r.h };
}

// One box blur of radius blurRadius along a line of count pixels, step bytes apart, on all four bytes of each
// pixel as stored; the edge pixels repeat beyond the ends. line is scratch space of count pixels.
void blurLine(juce::uint8* first, int count, int step, std::vector<juce::uint8>& line)
{
    // Radius 6 gives 13 taps: the pixel and six on each side.
    constexpr int taps = 2 * blurRadius + 1;
    line.resize(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        std::memcpy(&line[static_cast<std::size_t>(i) * 4], first + static_cast<std::ptrdiff_t>(i) * step, 4);
    const auto at = [&](int i, int channel)
    { return static_cast<int>(line[static_cast<std::size_t>(std::clamp(i, 0, count - 1) * 4 + channel)]); };
    for (int channel = 0; channel < 4; ++channel)
    {
        int sum = 0;
        // The first window covers −6 to 6; with clamping that is seven copies of pixel 0 plus
        // pixels 1 to 6.
        for (int i = -blurRadius; i <= blurRadius; ++i)
            sum += at(i, channel);
        for (int i = 0; i < count; ++i)
        {
            first[static_cast<std::ptrdiff_t>(i) * step + channel] = static_cast<juce::uint8>(sum / taps);
            // The window slides one step: pixel i + 7 comes in and pixel i − 6 leaves; the integer
            // division truncates.
            sum += at(i + blurRadius + 1, channel) - at(i - blurRadius, channel);
        }
    }
}

void blur(juce::Image& image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    std::vector<juce::uint8> line;
    for (int pass = 0; pass < blurPasses; ++pass)
    {
        // Each pass blurs every row and then every column, so the blur is separable in two
        // directions.
        for (int y = 0; y < data.height; ++y)
            blurLine(data.getLinePointer(y), data.width, data.pixelStride, line);
        for (int x = 0; x < data.width; ++x)
            blurLine(data.getPixelPointer(x, 0), data.height, data.lineStride, line);
    }
}

// The screen's preset arrows: eleven bars two units high, widest in the middle.
void drawArrow(juce::Graphics& g, float ax, float ay, bool pointsLeft)
{
    // Five bars on each side of the middle make eleven; the middle bar is 2 × 5 + 2 = 12 units
    // wide and the end bars 2.
    constexpr int halfBars = 5;
    for (int i = -halfBars; i <= halfBars; ++i)
    {
        const float b = static_cast<float>(halfBars - std::abs(i));
        // A left arrow keeps its right edge at ax + 2 and grows leftwards; a right arrow keeps its
        // left edge at ax − 2 and grows rightwards.
        g.fillRect(pointsLeft ? ax - 2.0f * b : ax - 2.0f, ay + 2.0f * static_cast<float>(i), 2.0f * b + 2.0f, 2.0f);
    }
}

void drawHeldArrow(juce::Graphics& g, float ax, float ay, juce::Colour ink)
{
    // A translucent 24 by 26 box is laid over the drawn arrow, then the ink is restored for
    // whatever the caller draws next.
    g.setColour(palette::iceCore.withAlpha(0.35f));
    g.fillRect(ax - 12.0f, ay - 13.0f, 24.0f, 26.0f);
    g.setColour(ink);
}

juce::Path ledPath(const std::array<vx::view::LedSegment, vx::view::numLedSegments>& segments, bool lit)
{
    juce::Path path;
    for (const auto& segment : segments)
    {
        // Only segments whose lit state matches are collected, each as a closed subpath of one
        // path.
        if (segment.lit != lit)
            continue;
        path.startNewSubPath(segment.corners[0].x, segment.corners[0].y);
        for (std::size_t i = 1; i < segment.corners.size(); ++i)
            path.lineTo(segment.corners[i].x, segment.corners[i].y);
        path.closeSubPath();
    }
    return path;
}

// A halo drawn stretched over its element grown by the glow's reach, clipped to the element.
void drawHalo(juce::Graphics& g, const juce::Image& halo, juce::Rectangle<float> element, float opacity)
{
    // Clipping to the element keeps the glow from spilling past it; the stretched image covers the
    // grown area, matching makeHalo's margins.
    g.reduceClipRegion(element.toNearestInt());
    g.setOpacity(opacity);
    g.drawImage(halo, element.expanded(haloReach), juce::RectanglePlacement::stretchToFit);
}
} // namespace

juce::Image VexmorPanel::makeHalo(juce::Rectangle<float> area, const std::function<void(juce::Graphics&)>& draw)
{
    constexpr float k = haloPixelsPerUnit;
    juce::Image halo(juce::Image::ARGB, static_cast<int>(k * (area.getWidth() + 2.0f * haloReach)),
                     static_cast<int>(k * (area.getHeight() + 2.0f * haloReach)), true);
    {
        juce::Graphics g(halo);
        // Scaling by k, then shifting, puts the area's corner at k × haloReach pixels: for area x
        // 100, 2 × 100 + 2 × (8 − 100) = 16.
        g.addTransform(
            juce::AffineTransform::scale(k).translated(k * (haloReach - area.getX()), k * (haloReach - area.getY())));
        draw(g);
    }
    // The halo is blurred once here and then reused by every paint until its text changes.
    blur(halo);
    return halo;
}

void VexmorPanel::drawScreen(juce::Graphics& g, const vx::view::PanelFace& face)
{
    const auto& lines = face.screen;
    // The "|" separators keep "AB","C" apart from "A","BC"; the held flags belong to the key
    // because held arrows change the halo too.
    const juce::String key(lines[0] + "|" + lines[1] + "|" + lines[2] + (face.held.prevArrow ? "1" : "0") +
                           (face.held.nextArrow ? "1" : "0"));
    const auto screen = rect(vxgeo::screenWindow);
    if (key != screenKey)
    {
        // The halo is drawn in the edge ink (crisp false), and only the crisp pass uses the core
        // ink.
        screenHalo = makeHalo(screen, [&](juce::Graphics& hg) { drawScreenText(hg, face, false); });
        screenKey = key;
    }
    // drawHalo narrows the clip and sets opacity; the saved state restores both when this scope
    // ends.
    const juce::Graphics::ScopedSaveState save(g);
    drawHalo(g, screenHalo, screen, screenHaloOpacity);
    drawScreenText(g, face, true);
    g.setColour(juce::Colours::black.withAlpha(scanLineAlpha));
    // Dark one-unit lines every two units, starting one unit below the screen's top.
    for (float y = screen.getY() + 1.0f; y < screen.getBottom(); y += 2.0f)
        g.fillRect(screen.getX(), y, screen.getWidth(), 1.0f);
}

void VexmorPanel::drawScreenText(juce::Graphics& g, const vx::view::PanelFace& face, bool crisp) const
{
    const auto& lines = face.screen;
    const auto& s = vxgeo::screenWindow;
    const juce::Colour ink = crisp ? palette::iceCore : palette::iceEdge;
    g.setColour(ink);
    // A line's text starts at its area's left edge (right-aligned: ends at its right edge) on the font's baseline.
    const auto line = [&](const juce::String& text, int number, bool right)
    {
        const auto r = vxgeo::screenLine(number);
        const juce::Font font = vtFont(r.h);
        g.setFont(font);
        // The baseline is the line's top plus the font's ascent; both coordinates are truncated to
        // whole units.
        g.drawSingleLineText(text, static_cast<int>(right ? r.right() : r.x), static_cast<int>(r.y + font.getAscent()),
                             right ? juce::Justification::right : juce::Justification::left);
    };
    line(lines[0], 0, false);
    line(lines[1], 1, false);
    const juce::String status(lines[2]);
    // A tab splits the status line: the text before it is left-aligned and the text after it
    // right-aligned; with no tab the whole line is left-aligned.
    const int tab = status.indexOfChar('\t');
    line(tab < 0 ? status : status.substring(0, tab), 2, false);
    if (tab >= 0)
        line(status.substring(tab + 1), 2, true);

    // The arrows sit 41 units below the screen's top and 24 units in from each side.
    const float arrowY = s.y + 41.0f, prevX = s.x + 24.0f, nextX = s.right() - 24.0f;
    drawArrow(g, prevX, arrowY, true);
    if (face.held.prevArrow)
        drawHeldArrow(g, prevX, arrowY, ink);
    drawArrow(g, nextX, arrowY, false);
    if (face.held.nextArrow)
        drawHeldArrow(g, nextX, arrowY, ink);
}

void VexmorPanel::drawMini(juce::Graphics& g, int display, const std::string& text)
{
    // display must index minis, miniHalo and miniText alike.
    const auto i = static_cast<std::size_t>(display);
    const auto r = rect(vxgeo::minis[i].rect());
    const juce::String label(text);
    const auto drawText = [&](juce::Graphics& tg, juce::Colour ink)
    {
        tg.setColour(ink);
        tg.setFont(vtFont(miniTextHeight));
        // The text is drawn half a unit below the box's centre.
        tg.drawText(label, r.translated(0.0f, 0.5f), juce::Justification::centred, false);
    };
    // Each display keeps its own halo, rebuilt only when that display's text changes.
    if (label != miniText[i])
    {
        miniHalo[i] = makeHalo(r, [&](juce::Graphics& hg) { drawText(hg, palette::iceEdge); });
        miniText[i] = label;
    }
    const juce::Graphics::ScopedSaveState save(g);
    drawHalo(g, miniHalo[i], r, miniHaloOpacity);
    drawText(g, miniInk);
}

void VexmorPanel::drawLed(juce::Graphics& g, const std::string& text)
{
    const auto segments = vx::view::ledSegments(text);
    // The lit path is built once and serves both the halo and the crisp fill.
    const juce::Path lit = ledPath(segments, true);
    g.setColour(palette::ghostCol);
    // Unlit segments are drawn faintly first, so the lit ones glow over them.
    g.fillPath(ledPath(segments, false));
    if (juce::String(text) != ledText)
    {
        ledHalo = makeHalo(rect(vxgeo::ledArea),
                           [&](juce::Graphics& hg)
                           {
                               hg.setColour(palette::iceGlow);
                               hg.fillPath(lit);
                           });
        ledText = text;
    }
    {
        const juce::Graphics::ScopedSaveState save(g);
        drawHalo(g, ledHalo, rect(vxgeo::ledArea), ledHaloOpacity);
    }
    g.setColour(ledInk);
    g.fillPath(lit);
}
