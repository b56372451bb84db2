#include "PictureSampler.h"

#include "Geometry.h"
#include "HoverTooltips.h"
#include "MessageLoop.h"
#include "PluginEditor.h"
#include "ProcessorAccess.h"
#include "WindowScale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace
{
struct ScaleCase
{
    int stored;
    int width, height;
    int storedAfter; // what the processor holds once the window is open
};

std::unique_ptr<VexmorAudioProcessorEditor> open(VexmorAudioProcessor& processor)
{
    return std::unique_ptr<VexmorAudioProcessorEditor>(
        dynamic_cast<VexmorAudioProcessorEditor*>(processor.createEditor()));
}

// The window opens at the stored scale and leaves it alone: even an out-of-range scale survives the constructor's
// own resize.
TEST(EditorWindow, OpensAtTheStoredScale)
{
    const ScaleCase cases[] = {
        { 75, 1090, 871, 75 }, { 150, 2181, 1743, 150 }, { 20, 581, 464, 20 },
        { 40, 581, 464, 40 },  { 100, 1454, 1162, 100 }, { 999, 2181, 1743, 999 },
    };
    for (const ScaleCase& c : cases)
    {
        VexmorAudioProcessor processor;
        instanceOf(processor).session().editorScale.store(c.stored);
        auto editor = open(processor);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.stored;
        EXPECT_EQ(editor->getHeight(), c.height) << c.stored;
        EXPECT_EQ(instanceOf(processor).session().editorScale.load(), c.storedAfter) << c.stored;
        // The panel fills the window.
        ASSERT_EQ(editor->getNumChildComponents() > 0, true);
        EXPECT_EQ(editor->getChildComponent(0)->getBounds(), editor->getLocalBounds()) << c.stored;
    }
}

TEST(EditorWindow, ResizingStoresTheScale)
{
    const struct
    {
        int width, height, stored;
    } cases[] = { { 1454, 1162, 100 }, { 1090, 871, 75 }, { 2181, 1743, 150 }, { 581, 464, 40 }, { 734, 587, 50 } };
    VexmorAudioProcessor processor;
    auto editor = open(processor);
    for (const auto& c : cases)
    {
        editor->setSize(c.width, c.height);
        EXPECT_EQ(instanceOf(processor).session().editorScale.load(), c.stored) << c.width;
        EXPECT_EQ(editor->getChildComponent(0)->getWidth(), c.width);
    }
}

// A host asking for any size gets one inside the limits with the panel's aspect ratio.
TEST(EditorWindow, HostResizesStayWithinTheLimitsAndTheAspectRatio)
{
    VexmorAudioProcessor processor;
    auto editor = open(processor);
    EXPECT_TRUE(editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    EXPECT_EQ(constrainer->getMinimumWidth(), 581);
    EXPECT_EQ(constrainer->getMinimumHeight(), 464);
    EXPECT_EQ(constrainer->getMaximumWidth(), 2181);
    EXPECT_EQ(constrainer->getMaximumHeight(), 1743);
    EXPECT_DOUBLE_EQ(constrainer->getFixedAspectRatio(), 1454.0 / 1162.0);
    const juce::Rectangle<int> requests[] = { { 0, 0, 100, 100 }, { 0, 0, 5000, 300 }, { 0, 0, 1300, 1300 } };
    for (const auto& request : requests)
    {
        editor->setBoundsConstrained(request);
        const int scale = instanceOf(processor).session().editorScale.load();
        EXPECT_GE(scale, vxgeo::minScale);
        EXPECT_LE(scale, vxgeo::maxScale);
        EXPECT_GE(editor->getWidth(), 581);
        EXPECT_LE(editor->getWidth(), 2181);
        EXPECT_NEAR(editor->getWidth() / static_cast<double>(editor->getHeight()), 1454.0 / 1162.0, 0.01);
    }
}

// A host that sets the window's size without asking the constrainer (as Ardour does) gets the whole panel, as
// large as fits and centred, and the scale of what shows.
TEST(EditorWindow, AWindowOfAnotherShapeShowsTheWholePanelCentred)
{
    VexmorAudioProcessor processor;
    auto editor = open(processor);
    editor->setSize(1400, 966);
    EXPECT_EQ(editor->getChildComponent(0)->getBounds(), juce::Rectangle<int>(95, 0, 1209, 966));
    EXPECT_EQ(instanceOf(processor).session().editorScale.load(), 83);
}

// The panel hands the controller its dialogs while it lives; a second window takes them over and whichever closes
// first takes them away.
TEST(EditorWindow, PanelInstallsAndEmptiesTheControllersCallbacks)
{
    VexmorAudioProcessor processor;
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onRename);
    {
        auto editor = open(processor);
        EXPECT_TRUE(instanceOf(processor).control().dialogs().onRename);
        EXPECT_TRUE(instanceOf(processor).control().dialogs().onPresetList);
        instanceOf(processor).control().dialogs().onRename();
        instanceOf(processor).control().dialogs().onPresetList();
    }
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onRename);
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onPresetList);

    auto first = open(processor);
    auto second = open(processor);
    first.reset();
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onRename);
    second.reset();
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onPresetList);
}

// Tooltips come from the mouse's events: a part's tip shows once the mouse has rested over it, and then nothing runs
// while it rests; a click puts the tip away until the mouse moves again; leaving the window ends it.
TEST(EditorWindow, TooltipsFollowTheMouseAndRestWithIt)
{
    struct Part final : juce::Component, juce::TooltipClient
    {
        juce::String getTooltip() override { return "A PART"; }
    };
    juce::Component window;
    Part part;
    window.setSize(200, 100);
    window.addAndMakeVisible(part);
    part.setBounds(0, 0, 100, 100);
    constexpr int delayMs = 50;
    HoverTooltips tooltips(window, delayMs);
    const auto at = [&part](float x, float y)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, &part, &part, juce::Time(), { x, y }, juce::Time(), 1, false);
    };
    const auto shows = [&tooltips] { return tooltips.shownTip() == "A PART"; };
    constexpr std::chrono::milliseconds atMost { 2000 };

    EXPECT_FALSE(tooltips.checking());
    tooltips.mouseEnter(at(50, 50));
    EXPECT_TRUE(tooltips.checking());
    EXPECT_TRUE(runMessageLoopUntil(shows, atMost));
    EXPECT_FALSE(tooltips.checking());

    tooltips.mouseDown(at(50, 50));
    EXPECT_EQ(tooltips.shownTip(), "");
    EXPECT_FALSE(tooltips.checking());
    tooltips.mouseMove(at(60, 50));
    EXPECT_TRUE(runMessageLoopUntil(shows, atMost));

    tooltips.mouseExit(at(150, 50)); // into the window's other half
    EXPECT_TRUE(shows());
    tooltips.mouseExit(at(250, 50));
    EXPECT_EQ(tooltips.shownTip(), "");
    EXPECT_FALSE(tooltips.checking());
}

TEST(EditorWindow, PanelHitsControlsInDesignUnits)
{
    VexmorAudioProcessor processor;
    VexmorPanel panel(processor.surface());
    const vxgeo::Knob& tempo = vxgeo::knobs[30];
    EXPECT_EQ(panel.hitTest(juce::Point<float>(tempo.cx, tempo.cy)), (vxgeo::Hit { vxgeo::HitKind::knob, 30 }));
    EXPECT_EQ(panel.hitTest(juce::Point<float>(5.0f, 5.0f)), vxgeo::Hit {});
}

TEST(EditorWindow, EveryKnobMovesAParameterOfTheProcessor)
{
    VexmorAudioProcessor processor;
    for (const vxgeo::Knob& k : vxgeo::knobs)
        EXPECT_NE(instanceOf(processor).parameters.getParameter(juce::String(std::string(k.id()))), nullptr) << k.id();
    for (vx::sp::SoundParam p : vxgeo::miniParam)
    {
        const std::string id(vx::soundParamTable[p].id);
        EXPECT_NE(instanceOf(processor).parameters.getParameter(juce::String(id)), nullptr) << id;
    }
}

TEST(EditorWindow, PixelFontComesFromTheEmbeddedData)
{
    VexmorAudioProcessor processor;
    VexmorPanel panel(processor.surface());
    ASSERT_TRUE(panel.hasPixelFont());
    const juce::Font font = panel.vtFont(20.0f);
    EXPECT_EQ(font.getTypefaceName(), "VT323");
    EXPECT_FLOAT_EQ(font.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ(font.getHorizontalScale(), 1.0f);
    EXPECT_FALSE(font.isBold());
}
} // namespace
