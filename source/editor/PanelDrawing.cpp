#include "PanelDrawing.h"

#include "Geometry.h"

void paintPicture(juce::Graphics& g, const juce::Image& picture, int componentWidth)
{
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(componentWidth) / vxgeo::designWidth));
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    if (picture.isValid())
        g.drawImage(picture, { 0.0f, 0.0f, vxgeo::designWidth, vxgeo::designHeight });
    else
        g.fillAll(juce::Colours::black);
}

juce::Font pixelFont(const juce::Typeface::Ptr& typeface, float height)
{
    if (typeface == nullptr)
        return juce::Font(height);
    return juce::Font(typeface).withHeight(height);
}
