#include "PictureSampler.h"

#include "Geometry.h"
#include "PluginEditor.h"
#include "ProcessorAccess.h"
#include "WindowScale.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The window painted headless at a scale: the picture fills it, scaled, and the controls are where the geometry
// says. The snapshots are kept for a person to look at.
class EditorPaint : public testing::TestWithParam<int>
{
};

TEST_P(EditorPaint, DrawsThePictureScaledToTheWindow)
{
    const int scale = GetParam();
    VexmorAudioProcessor processor;
    instanceOf(processor).session().editorScale.store(scale);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    const juce::Image shot = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    const vxgeo::Size size = vxgeo::windowSize(scale);
    ASSERT_EQ(shot.getWidth(), size.w);
    ASSERT_EQ(shot.getHeight(), size.h);

    const juce::File dir(VEXMOR_ARTEFACT_DIR);
    dir.createDirectory();
    const juce::File file = dir.getChildFile("editor-" + juce::String(scale) + ".png");
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(shot, stream);

    const PictureSampler sample { shot, static_cast<float>(shot.getWidth()) / vxgeo::designWidth };
    // The screen's and the LED's windows, where no text or segment lights them.
    EXPECT_TRUE(isDark(sample.at(vxgeo::screenWindow.right() - 12.0f, vxgeo::screenWindow.y + 8.0f)));
    EXPECT_TRUE(isDark(sample.at(vxgeo::ledArea.x + 5.0f, vxgeo::ledArea.centreY())));
    EXPECT_TRUE(isBlueKnob(sample.at(vxgeo::knobs[0].cx, vxgeo::knobs[0].cy)));
    EXPECT_TRUE(isGreyMetal(sample.at(vxgeo::knobs[31].cx, vxgeo::knobs[31].cy)));
    const vxgeo::R lamp = vxgeo::functionLamp(2, false);
    // TRACK 1 is unlit in PTN PLAY: its lens is drawn dark red.
    const juce::Colour lens = sample.at(lamp.centreX(), lamp.centreY());
    EXPECT_TRUE(isDark(lens));
    EXPECT_GT(lens.getRed(), lens.getGreen() + 25);
    EXPECT_TRUE(isPanelWhite(sample.at(700.0f, 780.0f)));
    // The corners too: the picture reaches the window's edges.
    EXPECT_FALSE(isDark(sample.at(2.0f, 2.0f)));
    EXPECT_FALSE(isDark(sample.at(vxgeo::designWidth - 2.0f, 600.0f)));
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorPaint, testing::Values(40, 75, 150));
} // namespace
