#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The first steps of every panel paint: from here on g draws in design units, over the picture scaled to the
// component's width, or over black when the picture could not be decoded.
void paintPicture(juce::Graphics& g, const juce::Image& picture, int componentWidth);

// The pixel font at a height; the framework's default font when the typeface did not load.
juce::Font pixelFont(const juce::Typeface::Ptr& typeface, float height);
