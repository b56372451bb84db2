#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// From here on g draws in design units, scaled to the component's width, with high-quality image resampling.
void useDesignUnits(juce::Graphics& g, int componentWidth);

// The first steps of every panel paint: from here on g draws in design units, over the picture scaled to the
// component's width, or over black when the picture could not be decoded.
void paintPicture(juce::Graphics& g, const juce::Image& picture, int componentWidth);

// The picture scaled once to the device pixels it covers, so that a repaint copies it instead of resampling the
// whole picture again; made again when the component's size or the display's scale changes.
class ScaledPicture
{
public:
    // Draws the picture over the whole component; g stays in component pixels.
    void paint(juce::Graphics& g, const juce::Image& picture, int componentWidth, int componentHeight);

private:
    juce::Image scaled;
};

// The pixel font at a height; the framework's default font when the typeface did not load.
juce::Font pixelFont(const juce::Typeface::Ptr& typeface, float height);
