#include "PanelDrawing.h"

#include <gtest/gtest.h>

namespace
{
juce::Image paintAt(const juce::Image& picture, int width, int height)
{
    juce::Image out(juce::Image::RGB, width, height, true);
    out.clear(out.getBounds(), juce::Colours::white);
    juce::Graphics g(out);
    paintPicture(g, picture, width);
    return out;
}

// Without a picture the panel is black from corner to corner, so whatever is drawn over it still shows.
TEST(PanelDrawing, AMissingPictureLeavesBlack)
{
    const juce::Image shot = paintAt({}, 581, 464);
    for (auto [x, y] : { std::pair { 0, 0 }, { 290, 232 }, { 580, 463 } })
        EXPECT_EQ(shot.getPixelAt(x, y).getARGB(), juce::Colours::black.getARGB()) << x << "," << y;
}

// A picture of any pixel size is stretched over the whole design area at the window's width.
TEST(PanelDrawing, ThePictureFillsTheWindow)
{
    juce::Image picture(juce::Image::RGB, 4, 4, true);
    picture.clear({ 0, 0, 2, 4 }, juce::Colours::red);
    picture.clear({ 2, 0, 2, 4 }, juce::Colours::blue);
    const juce::Image shot = paintAt(picture, 1090, 871);
    EXPECT_GT(shot.getPixelAt(5, 860).getRed(), 200);
    EXPECT_GT(shot.getPixelAt(1084, 5).getBlue(), 200);
    EXPECT_GT(shot.getPixelAt(1084, 860).getBlue(), 200);
}

TEST(PanelDrawing, AMissingFontFallsBackToTheDefault)
{
    const juce::Font font = pixelFont(nullptr, 17.0f);
    EXPECT_EQ(font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ(font.getHeight(), 17.0f);
}
} // namespace
