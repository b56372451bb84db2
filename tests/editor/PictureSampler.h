/*
 * Maps positions in design units to averaged pixel colours of a rendered panel image, then sorts
 * colours with fixed luma and channel-difference thresholds. PictureSampler holds only a
 * reference, so the image must outlive it. at() scales by pixelsPerUnit and averages a 3x3 patch,
 * and the predicates below test that result.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// Reads an image of the panel at design units, averaged over a small patch so that JPEG noise does not decide.
struct PictureSampler
{
    const juce::Image& image;
    float pixelsPerUnit;

    juce::Colour at(float x, float y) const
    {
        // Truncation toward zero picks the centre pixel: x = 10.5 at 2 pixels per unit gives
        // column 21.
        const int cx = static_cast<int>(x * pixelsPerUnit), cy = static_cast<int>(y * pixelsPerUnit);
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const juce::Colour c = image.getPixelAt(cx + dx, cy + dy);
                r += c.getFloatRed();
                g += c.getFloatGreen();
                b += c.getFloatBlue();
                ++n;
            }
        // n is always 9, and alpha is forced opaque whatever the image holds.
        return juce::Colour::fromFloatRGBA(r / static_cast<float>(n), g / static_cast<float>(n),
                                           b / static_cast<float>(n), 1.0f);
    }
};

// 0..255
inline float luma(juce::Colour c)
{
    return 0.299f * c.getRed() + 0.587f * c.getGreen() + 0.114f * c.getBlue();
}
inline bool isDark(juce::Colour c)
{
    return luma(c) < 45.0f;
}
inline bool isPanelWhite(juce::Colour c)
{
    // The red-blue gap is in 0..255 steps, so a tinted bright colour is not counted as panel
    // white.
    return luma(c) > 150.0f && std::abs(c.getRed() - c.getBlue()) < 40;
}
inline bool isLens(juce::Colour c)
{
    return c.getRed() > c.getGreen() + 50 && c.getRed() > c.getBlue() + 35;
}
inline bool isBlueKnob(juce::Colour c)
{
    return c.getBlue() > c.getRed() + 50;
}
inline bool isGreyMetal(juce::Colour c)
{
    return luma(c) > 90.0f && luma(c) < 235.0f && std::abs(c.getRed() - c.getBlue()) < 25;
}
inline bool isKeyFace(juce::Colour c)
{
    return luma(c) > 120.0f && c.getBlue() < c.getRed() + 10;
}
