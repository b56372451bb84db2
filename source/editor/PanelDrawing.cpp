/*
 * Draws the panel's picture in design units, keeps a copy prescaled to device pixels so a repaint
 * only copies it, and picks the pixel font with a fallback.
 */
#include "PanelDrawing.h"

#include "Geometry.h"

void useDesignUnits(juce::Graphics& g, int componentWidth)
{
    // The scale is the component width over vxgeo::designWidth: a component half that width draws
    // at 0.5.
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(componentWidth) / vxgeo::designWidth));
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
}

void paintPicture(juce::Graphics& g, const juce::Image& picture, int componentWidth)
{
    useDesignUnits(g, componentWidth);
    if (picture.isValid())
        g.drawImage(picture, { 0.0f, 0.0f, vxgeo::designWidth, vxgeo::designHeight });
    else
        g.fillAll(juce::Colours::black);
}

void ScaledPicture::paint(juce::Graphics& g, const juce::Image& picture, int componentWidth, int componentHeight)
{
    // On a display with scale 2, a 400 by 300 component needs an 800 by 600 image.
    const float deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = juce::roundToInt(static_cast<float>(componentWidth) * deviceScale);
    const int h = juce::roundToInt(static_cast<float>(componentHeight) * deviceScale);
    if (w <= 0 || h <= 0)
        return;
    // The copy is remade only when its pixel size differs; otherwise it is reused as is.
    if (scaled.getWidth() != w || scaled.getHeight() != h)
    {
        scaled = juce::Image(juce::Image::RGB, w, h, true);
        juce::Graphics sg(scaled);
        paintPicture(sg, picture, w);
    }
    g.drawImage(scaled, { 0.0f, 0.0f, static_cast<float>(componentWidth), static_cast<float>(componentHeight) });
}

juce::Font pixelFont(const juce::Typeface::Ptr& typeface, float height)
{
    // A null typeface falls back to the default font at the same height.
    if (typeface == nullptr)
        return juce::Font(height);
    return juce::Font(typeface).withHeight(height);
}
