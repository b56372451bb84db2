// The panel's paint: the picture, then what changes over it, in design units, where it meets the region painted.
#include "PanelChanges.h"
#include "PanelDrawing.h"
#include "PanelPalette.h"
#include "PanelShapes.h"
#include "PanelView.h"
#include "VexmorPanel.h"

namespace
{
const juce::Colour capGap { 0xff18181a }; // the dark gap under a held key
const juce::Colour keycapInk { 0xff1c1a18 };
const juce::Colour syncInk { 0xff1e4ec4 }; // SYNC while following the DAW
const juce::Colour pointerFace { 0xffeeeeea };
// An 8-bit alpha of 140 expressed as a fraction, about 0.55.
constexpr float pointerShadowAlpha = 140.0f / 255.0f;

// A lit lamp.
const juce::Colour lampGlow { 0xffff2818 };
// drawLamp's body gradient runs from centre through middle (stop 0.55) to rim; the hot pair is the
// inner glare.
const juce::Colour lampCentre { 0xffff5c34 };
const juce::Colour lampMiddle { 0xffd61a0e };
const juce::Colour lampRim { 0xff800604 };
const juce::Colour lampHotCentre { 0xffffe2c4 };
const juce::Colour lampHotEdge { 0xffff7850 };
const juce::Colour lampOutline { 0xff460604 };
// An unlit lamp over the picture's lens.
const juce::Colour darkLensCentre { 0xff601e1a };
// Used only by drawUnlitLamp, for the dark lens's radial gradient and outline.
const juce::Colour darkLensRim { 0xff2e0c0a };
const juce::Colour darkLensOutline { 0xff1e0605 };
// The keyboard's focus ring: the blue of the SYNC keycap's letters around a core of the screen's light, over a glow
// of the LED's, so that it shows on the light panel and on the dark screen; never thinner than 1.5 pixels.
const juce::Colour focusInk { 0xff1e4ec4 };
constexpr float focusGlowAlpha = 0.6f;
constexpr float focusLineWidth = 2.0f;
constexpr float focusCoreWidth = 0.35f; // of the line's width
// A minimum in window pixels; drawFocusRing converts it to design units with unitsPerPixel.
constexpr float focusLinePixels = 1.5f;
constexpr float focusCorner = 4.0f;

juce::Rectangle<float> rect(const vxgeo::R& r)
{
    return { r.x, r.y, r.w, r.h };
}

// Truncates each value toward zero and clamps width and height at 0. For example, (10.7, 3.2,
// -1.5, 4.9) gives (10, 3, 0, 4).
juce::Rectangle<int> truncated(float x, float y, float w, float h)
{
    return { static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 0),
             std::max(static_cast<int>(h), 0) };
}

// Round lamps are ellipses. The others are rounded rectangles with a corner of a quarter of the
// height, capped at 2: height 6 gives 1.5, height 12 gives 2.
juce::Path lampPath(juce::Rectangle<float> r, bool round)
{
    juce::Path path;
    if (round)
        path.addEllipse(r);
    else
        path.addRoundedRectangle(r, std::min(0.25f * r.getHeight(), 2.0f));
    return path;
}

float lampRadius(juce::Rectangle<float> r)
{
    // Half the larger side; the radial gradients reach from the centre to about this distance.
    return std::max(r.getWidth(), r.getHeight()) / 2.0f;
}

// The small highlight where the light falls on a lens.
void specularDot(juce::Graphics& g, juce::Rectangle<float> r, float alpha)
{
    // The dot is at least 1.2 by 0.9 units, centred 30 % across and 24 % down, toward the upper
    // left.
    const float ew = std::max(0.22f * r.getWidth(), 1.2f), eh = std::max(0.12f * r.getHeight(), 0.9f);
    g.setColour(juce::Colours::white.withAlpha(alpha));
    g.fillEllipse(r.getX() + 0.3f * r.getWidth() - ew / 2.0f, r.getY() + 0.24f * r.getHeight() - eh / 2.0f, ew, eh);
}

// The lens's own shadow under the panel's edge.
void topShade(juce::Graphics& g, juce::Rectangle<float> r, float alpha, float depth)
{
    const float cx = r.getCentreX();
    // The shade runs from black at the top edge to transparent at depth times the height.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(alpha), cx, r.getY(),
                                           juce::Colours::transparentBlack, cx, r.getY() + depth * r.getHeight(),
                                           false));
    g.fillRect(r);
}

void drawUnlitLamp(juce::Graphics& g, juce::Rectangle<float> r)
{
    // An unlit lens is always the rounded-rectangle shape, never an ellipse.
    const juce::Path path = lampPath(r, false);
    const auto c = r.getCentre();
    const float radius = lampRadius(r);
    g.setGradientFill(
        juce::ColourGradient(darkLensCentre, c.x, c.y + 0.2f * radius, darkLensRim, c.x + 1.05f * radius, c.y, true));
    g.fillPath(path);
    {
        // The shade is clipped to the lens, and the saved state lifts that clip before the dot and
        // outline are drawn.
        const juce::Graphics::ScopedSaveState save(g);
        g.reduceClipRegion(path);
        topShade(g, r, 0.45f, 0.4f);
    }
    specularDot(g, r, 0.22f);
    g.setColour(darkLensOutline.withAlpha(0.8f));
    g.strokePath(path, juce::PathStrokeType(0.7f));
}

// unitsPerPixel: design units per window pixel.
void drawFocusRing(juce::Graphics& g, const vx::view::FocusRing& ring, float unitsPerPixel)
{
    juce::Path path;
    if (ring.round)
        path.addEllipse(rect(ring.outline));
    else
        path.addRoundedRectangle(rect(ring.outline), focusCorner);
    g.setColour(palette::iceGlow.withAlpha(focusGlowAlpha));
    g.strokePath(path, juce::PathStrokeType(vx::view::FocusRing::glowWidth));
    // The line width is in design units: at least 2, or 1.5 pixels' worth when the window is
    // smaller. For example, a design width of 1200 shown at 600 pixels gives 2 units per pixel and
    // a line of 3.
    const float line = std::max(focusLineWidth, focusLinePixels * unitsPerPixel);
    g.setColour(focusInk);
    // Layers go glow, then the blue line, then a narrower core on top of it.
    g.strokePath(path, juce::PathStrokeType(line));
    g.setColour(palette::iceCore);
    g.strokePath(path, juce::PathStrokeType(focusCoreWidth * line));
}

void drawKnobPointer(juce::Graphics& g, const vx::view::KnobPointer& p)
{
    juce::Path line;
    line.startNewSubPath(p.from.x, p.from.y);
    line.lineTo(p.to.x, p.to.y);
    const auto stroke = [&](float width, juce::Colour colour, float dx, float dy)
    {
        g.setColour(colour);
        g.strokePath(line, juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::butt),
                     juce::AffineTransform::translation(dx, dy));
    };
    // The wider shadow is offset left and up, and the face is offset slightly right and down.
    stroke(p.shadowWidth, juce::Colours::black.withAlpha(pointerShadowAlpha), -0.55f, -0.2f);
    stroke(p.faceWidth, pointerFace, 0.15f, 0.1f);
}
} // namespace

void VexmorPanel::paint(juce::Graphics& g)
{
    const auto face = vx::view::panelFace(snapshot());
    // The machine may have moved on since the tick that asked for this paint: what changed beyond this paint's
    // region is painted next.
    repaintDifferences(face);

    // The picture goes first; every element after it is drawn over it.
    picture.paint(g, image, getWidth(), getHeight());
    // Each element in design units, and only when its area meets the region painted.
    const auto draw = [this, &g](const vxgeo::R& area, const auto& drawing)
    {
        // An element outside the clip costs nothing. The save state keeps the design-unit
        // transform from reaching the next element.
        if (!g.clipRegionIntersects(windowArea(area)))
            return;
        const juce::Graphics::ScopedSaveState save(g);
        useDesignUnits(g, getWidth());
        drawing();
    };
    using vx::view::elementArea;
    using vx::view::lampArea;

    const int held = face.held.key;
    // A negative or out-of-range held key draws no pressed key.
    if (held >= 0 && held < vxgeo::numKeys)
        draw(elementArea(vxgeo::anyKeyRect(held)), [&] { drawPressedKey(g, vxgeo::anyKeyRect(held)); });

    for (int i = 0; i < vxgeo::numKnobs; ++i)
        draw(vx::view::knobArea(i),
             [&]
             {
                 const auto k = static_cast<std::size_t>(i);
                 drawKnobPointer(g, vx::view::knobPointer(vxgeo::knobs[k], face.knobs[k]));
             });

    for (int k = 0; k < vxgeo::numStepKeys; ++k)
    {
        const float intensity = face.stepLamps[static_cast<std::size_t>(k)];
        // stepLamp is told whether this step's own key, firstStepKey + k, is the held one.
        const auto lamp = vxgeo::stepLamp(k, held == vxgeo::firstStepKey + k);
        // A lamp at zero intensity is not drawn, so the picture shows through.
        if (intensity > 0.0f)
            draw(lampArea(lamp), [&] { drawLamp(g, rect(lamp), intensity, false); });
    }

    for (int key = 0; key < vxgeo::numFunctionKeys; ++key)
    {
        // Keys without a lamp are skipped. The others are drawn either lit at full intensity or as
        // a dark lens.
        if (!vxgeo::hasLamp(key))
            continue;
        const auto lamp = vxgeo::functionLamp(key, held == key);
        const bool lit = face.functionLamps[static_cast<std::size_t>(key)];
        draw(lampArea(lamp),
             [&]
             {
                 if (lit)
                     drawLamp(g, rect(lamp), vx::view::lampFull, false);
                 else
                     drawUnlitLamp(g, rect(lamp));
             });
    }
    const auto scaleLamp = vxgeo::scaleLamp(face.scaleLamp);
    // The scale lamp is drawn on every paint, round and at full intensity.
    draw(lampArea(scaleLamp), [&] { drawLamp(g, rect(scaleLamp), vx::view::lampFull, true); });

    draw(elementArea(vxgeo::screenWindow), [&] { drawScreen(g, face); });
    for (int i = 0; i < vxgeo::numMinis; ++i)
        draw(elementArea(vxgeo::minis[static_cast<std::size_t>(i)].rect()),
             [&] { drawMini(g, i, face.minis[static_cast<std::size_t>(i)]); });
    draw(elementArea(vxgeo::ledArea), [&] { drawLed(g, face.led); });

    draw(elementArea(vxgeo::syncKeycap), [&]
         { drawKeyCap(g, vxgeo::syncKeycap, "SYNC", face.held.syncKeycap, face.syncKeycapLit ? syncInk : keycapInk); });
    draw(elementArea(vxgeo::outputKeycap),
         [&] { drawKeyCap(g, vxgeo::outputKeycap, "OUTPUT", face.held.outputKeycap, keycapInk); });
    draw(elementArea(vxgeo::midiKeycap),
         [&] { drawKeyCap(g, vxgeo::midiKeycap, "MIDI", face.held.midiKeycap, keycapInk); });

    // A ring with zero or negative outline width is not drawn.
    if (const auto ring = vx::view::focusRing(face.focusRing); ring.outline.w > 0.0f)
        draw(ring.area(), [&] { drawFocusRing(g, ring, vxgeo::designWidth / static_cast<float>(getWidth())); });
}

float VexmorPanel::pictureScale() const
{
    // Image pixels per design unit. It is 0 without a valid image, which makes the pressed-key
    // drawings skip copying from the picture.
    return image.isValid() ? static_cast<float>(image.getWidth()) / vxgeo::designWidth : 0.0f;
}

void VexmorPanel::drawPressedKey(juce::Graphics& g, const vxgeo::R& r) const
{
    g.setColour(capGap);
    g.fillRoundedRectangle(r.x + 1.0f, r.y + 1.0f, std::max(r.w - 2.0f, 0.0f), std::max(r.h - 2.0f, 0.0f), 2.5f);

    const juce::Graphics::ScopedSaveState save(g);
    g.reduceClipRegion(rect(r).toNearestInt());
    // The cap, 4 % smaller and 2 units lower.
    const float s = pictureScale();
    // The cap is the key inset by 1.5 on each side, shrunk 2 % per side and moved 2 units down.
    // For example, r.w 40 gives iw 37, dx 0.74 and a destination width of 35.52, truncated to 35.
    const float iw = r.w - 3.0f, ih = r.h - 3.0f, dx = 0.02f * iw, dy = 0.02f * ih;
    const auto dest = truncated(r.x + 1.5f + dx, r.y + 1.5f + dy + 2.0f, iw - 2.0f * dx, ih - 2.0f * dy);
    if (s > 0.0f)
    {
        // The source is the same inset area in image pixels, so the cap's own picture is redrawn
        // smaller and lower.
        const auto source = truncated((r.x + 1.5f) * s, (r.y + 1.5f) * s, iw * s, ih * s);
        g.drawImage(image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), source.getX(), source.getY(),
                    source.getWidth(), source.getHeight());
    }
    g.setColour(juce::Colours::black.withAlpha(0.13f));
    g.fillRect(dest);
}

void VexmorPanel::drawLamp(juce::Graphics& g, juce::Rectangle<float> r, float intensity, bool round)
{
    // Intensity scales the alpha of every layer below; at zero or less nothing is drawn.
    if (intensity <= 0.0f)
        return;
    const juce::Path path = lampPath(r, round);
    const auto c = r.getCentre();
    const float radius = lampRadius(r);

    g.setGradientFill(juce::ColourGradient(lampGlow.withAlpha(0.2f * intensity), c.x, c.y, lampGlow.withAlpha(0.0f),
                                           c.x + radius + vx::view::lampGlowReach, c.y, true));
    // The halo extends lampGlowReach beyond the lamp on every side, with its size clamped at 0.
    g.fillEllipse(r.getX() - vx::view::lampGlowReach, r.getY() - vx::view::lampGlowReach,
                  std::max(r.getWidth() + 2.0f * vx::view::lampGlowReach, 0.0f),
                  std::max(r.getHeight() + 2.0f * vx::view::lampGlowReach, 0.0f));
    {
        const juce::Graphics::ScopedSaveState save(g);
        g.reduceClipRegion(path);

        juce::ColourGradient body(lampCentre.withAlpha(intensity), c.x, c.y, lampRim.withAlpha(intensity),
                                  c.x + 1.05f * radius, c.y, true);
        body.addColour(0.55, lampMiddle.withAlpha(intensity));
        g.setGradientFill(body);
        g.fillRect(r);

        // The glare ellipse is 2m wide and 1.6m high, where m is 0.55 of the shorter side.
        const float m = 0.55f * std::min(r.getWidth(), r.getHeight());
        g.setGradientFill(juce::ColourGradient(lampHotCentre.withAlpha(0.85f * intensity), c.x, c.y,
                                               lampHotEdge.withAlpha(0.0f), c.x + m, c.y, true));
        g.fillEllipse(c.x - m, c.y - 0.8f * m, 2.0f * m, 1.6f * m);

        topShade(g, r, 0.42f, 0.38f);
        // Darkens the left quarter of the lens.
        g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.25f), r.getX(), c.y,
                                               juce::Colours::transparentBlack, r.getX() + 0.25f * r.getWidth(), c.y,
                                               false));
        g.fillRect(r);
    }
    // The dot and outline lie outside the clip, so the outline's full stroke shows.
    specularDot(g, r, 0.3f);
    g.setColour(lampOutline.withAlpha(0.8f));
    g.strokePath(path, juce::PathStrokeType(0.7f));
}

void VexmorPanel::drawKeyCap(juce::Graphics& g, const vxgeo::R& r, const juce::String& text, bool pressed,
                             juce::Colour colour) const
{
    float drop = 0.0f;
    // A pressed cap shows its picture copied from 1 unit inside its edge, moved down and inset,
    // then darkened. drop lowers the label by the same 2.5 units.
    if (pressed)
    {
        g.setColour(capGap);
        g.fillRoundedRectangle(r.x + 1.0f, r.y + 1.0f, std::max(r.w - 2.0f, 0.0f), std::max(r.h - 2.0f, 0.0f), 3.0f);
        const float s = pictureScale();
        const auto dest = truncated(r.x + 2.5f, r.y + 5.0f, r.w - 5.0f, r.h - 5.0f);
        if (s > 0.0f)
        {
            const auto source = truncated((r.x + 1.0f) * s, (r.y + 1.0f) * s, (r.w - 2.0f) * s, (r.h - 2.0f) * s);
            g.drawImage(image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), source.getX(),
                        source.getY(), source.getWidth(), source.getHeight());
        }
        g.setColour(juce::Colours::black.withAlpha(0.12f));
        g.fillRect(dest);
        drop = 2.5f;
    }
    // The label box is a fixed proportion of the cap, pushed down by drop when the cap is held.
    const juce::Rectangle<float> label { r.x + 0.109f * r.w, r.y + 0.09f * r.h + drop, 0.815f * r.w, 0.648f * r.h };
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 15.0f, juce::Font::bold));
    // An engraved highlight under the letters.
    g.setColour(juce::Colours::white.withAlpha(0.35f));
    // The highlight is the same text one unit lower, drawn first so the coloured text covers most
    // of it.
    g.drawText(text, label.translated(0.0f, 1.0f), juce::Justification::centred, false);
    g.setColour(colour);
    g.drawText(text, label, juce::Justification::centred, false);
}
