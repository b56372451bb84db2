/*
 * Renders the live panel at one pixel per design unit and checks pixels of its snapshots. The
 * tests set up state on the processor's sequencer, controller or parameters, take a snapshot with
 * `shoot`, and sample lamps, pointers, LED segments, the screen's status line and the sync keycap.
 * `shoot` can also save the snapshot as a PNG artefact for inspection. VexmorPanelTestAccess sets
 * the panel's held key and reads the pixel stores of its halo images, so a test can tell whether a
 * halo was rebuilt between two renders.
 */
#include "PictureSampler.h"

#include "Geometry.h"
#include "Keys.h"
#include "PanelShapes.h"
#include "ProcessorAccess.h"
#include "VexmorPanel.h"

#include <gtest/gtest.h>

#include <array>

// Reaches the panel's held key and its halo caches.
struct VexmorPanelTestAccess
{
    // Sets the held key directly, without a mouse event.
    static void holdKey(VexmorPanel& panel, int key) { panel.pressedKey = key; }
    // The halos' pixel stores: the LED, the screen, then the ten small displays.
    static std::array<const void*, 12> halos(const VexmorPanel& panel)
    {
        std::array<const void*, 12> out {};
        // Pixel data addresses serve as identities: an unchanged address means the halo image was
        // not rebuilt.
        out[0] = panel.ledHalo.getPixelData();
        out[1] = panel.screenHalo.getPixelData();
        for (int i = 0; i < vxgeo::numMinis; ++i)
            out[2 + static_cast<std::size_t>(i)] = panel.miniHalo[static_cast<std::size_t>(i)].getPixelData();
        return out;
    }
};

namespace
{
// The panel at 100 %, one pixel per design unit, over a processor that loaded factory slot 1.
struct PanelRender : testing::Test
{
    VexmorAudioProcessor processor;
    VexmorPanel panel { processor.surface() };

    PanelRender() { panel.setSize(static_cast<int>(vxgeo::designWidth), static_cast<int>(vxgeo::designHeight)); }

    juce::Image shoot(const char* artefact = nullptr)
    {
        // Snapshot of the whole panel, including child components, at scale 1.
        juce::Image shot = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
        if (artefact != nullptr)
        {
            const juce::File dir(VEXMOR_ARTEFACT_DIR);
            dir.createDirectory();
            const juce::File file = dir.getChildFile(juce::String("panel-") + artefact + ".png");
            // FileOutputStream appends to an existing file, so the old artefact is deleted first
            // and the PNG replaces it.
            file.deleteFile();
            juce::FileOutputStream stream(file);
            juce::PNGImageFormat().writeImageToStream(shot, stream);
        }
        return shot;
    }

    void setKnob(int knob, float value)
    {
        const auto id = vxgeo::knobs[static_cast<std::size_t>(knob)].id();
        auto& parameters = instanceOf(processor).parameters;
        // The table id is converted from its data and length into the juce::String the parameter
        // lookup takes.
        parameters.getParameter(juce::String(id.data(), id.size()))->setValueNotifyingHost(value);
    }
};

// The brightest pixel of a 3 x 3 patch: thin strokes do not fill a whole patch.
juce::Colour brightest(const juce::Image& shot, float x, float y)
{
    juce::Colour best;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            // Coordinates are truncated to whole pixels before the 3 × 3 neighbourhood is read.
            const juce::Colour c = shot.getPixelAt(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
            if (luma(c) > luma(best))
                best = c;
        }
    return best;
}

bool isLitLamp(juce::Colour c)
{
    // The picture's unlit lenses are a dusky pink near luma 117.
    return c.getRed() > 200 && c.getRed() > c.getBlue() + 40 && luma(c) > 135.0f;
}

bool isPointer(juce::Colour c)
{
    // Pointers are drawn near white, with all three channels above 200.
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

TEST_F(PanelRender, FactoryPresetPlayingInPatternPlay)
{
    auto& seq = instanceOf(processor).sequencer();
    // A chain over patterns 0–3 with step 2 shown: steps 0, 1 and 3 are lit for the chain, while
    // the shown step and step 7 are not.
    seq.chainStart = 0;
    seq.chainEnd = 3;
    seq.playing = true;
    seq.currentPattern = 0;
    seq.shownStep = 2;
    const juce::Image shot = shoot("ptn-play");
    const PictureSampler sample { shot, 1.0f };
    for (int k : { 0, 1, 3 })
        EXPECT_TRUE(
            isLitLamp(sample.at(vxgeo::stepX[static_cast<std::size_t>(k)], vxgeo::stepLamp(k, false).centreY())))
            << k;
    // The played step inside the chain and a step outside it stay the picture's dark lens.
    for (int k : { 2, 7 })
    {
        const juce::Colour c =
            sample.at(vxgeo::stepX[static_cast<std::size_t>(k)], vxgeo::stepLamp(k, false).centreY());
        EXPECT_FALSE(isLitLamp(c)) << k;
        EXPECT_LT(luma(c), 125.0f) << k;
    }
    // PATTERN GROUP 1 and TEMPO are lit; TRACK 1 is drawn dark.
    for (int key : { vx::keys::patternGroup1, vx::keys::tempo })
    {
        const auto r = vxgeo::functionLamp(key, false);
        EXPECT_TRUE(isLitLamp(sample.at(r.centreX(), r.centreY()))) << key;
    }
    const auto dark = vxgeo::functionLamp(vx::keys::track1, false);
    // The picture's own unlit lens is near luma 117, so a value below 80 means the lamp is drawn
    // darker than the photograph.
    EXPECT_LT(luma(sample.at(dark.centreX(), dark.centreY())), 80.0f);
}

TEST_F(PanelRender, KnobPointersFollowTheAngleRule)
{
    const auto& knob = vxgeo::knobs[0];
    // Returns the midpoint of the pointer stroke for a normalised value; at 0 it lies below and to
    // the left of the centre.
    const auto along = [&](float v)
    {
        const auto p = vx::view::knobPointer(knob, v);
        return std::pair { (p.from.x + p.to.x) / 2.0f, (p.from.y + p.to.y) / 2.0f };
    };
    const auto [lowLeftX, lowLeftY] = along(0.0f);
    const auto [lowRightX, lowRightY] = along(1.0f);
    ASSERT_LT(lowLeftX, knob.cx);
    ASSERT_GT(lowLeftY, knob.cy);

    setKnob(0, 0.0f);
    juce::Image shot = shoot("knob-at-0");
    EXPECT_TRUE(isPointer(brightest(shot, lowLeftX, lowLeftY)));
    EXPECT_FALSE(isPointer(brightest(shot, lowRightX, lowRightY)));

    setKnob(0, 1.0f);
    shot = shoot();
    EXPECT_FALSE(isPointer(brightest(shot, lowLeftX, lowLeftY)));
    EXPECT_TRUE(isPointer(brightest(shot, lowRightX, lowRightY)));
}

TEST_F(PanelRender, StepWriteWithAnArmedInstrument)
{
    auto& control = instanceOf(processor).control();
    control.setMode(vx::Mode::stepWrite);
    auto& pattern = instanceOf(processor).sequencer().patterns[0];
    pattern.clear();
    pattern.set(vx::BD, 0, vx::Pattern::stepStrong);
    pattern.set(vx::BD, 4, vx::Pattern::stepOn);
    control.press(vx::keys::instrumentSelect, false, false);
    control.press(vx::keys::step(1), false, false); // the Bass Drum
    // The controller is ticked flashShowTicks times before the snapshot, so the picture shows the
    // state after that many ticks.
    for (int t = 0; t < vx::HardwareControl::flashShowTicks; ++t)
        control.tick();
    const juce::Image shot = shoot("step-write");
    const PictureSampler sample { shot, 1.0f };
    const auto lamp = [&](int k)
    { return sample.at(vxgeo::stepX[static_cast<std::size_t>(k)], vxgeo::stepLamp(k, false).centreY()); };
    EXPECT_TRUE(isLitLamp(lamp(0)));
    EXPECT_TRUE(isLitLamp(lamp(4)));
    // A strong step's lamp must be more than 10 luma brighter than a normal one.
    EXPECT_GT(luma(lamp(0)), luma(lamp(4)) + 10.0f); // strong brighter than normal
    EXPECT_FALSE(isLitLamp(lamp(1)));
}

// The status line changes with a question, and only the status line.
TEST_F(PanelRender, AQuestionOnTheScreen)
{
    // Its own copy, so later snapshots cannot share its pixel data.
    const juce::Image before = shoot().createCopy();
    instanceOf(processor).control().ask("CLEAR PTN 1-01? ENTER", [] {});
    const juce::Image after = shoot("question");
    // Counts differing pixels in columns 897 to 1342 between two rows of both snapshots. The
    // screen's top 50 units must stay the same, while its band from 58 to 84 units changes in over
    // 100 pixels.
    const auto changed = [&](float top, float bottom)
    {
        int n = 0;
        for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
            for (int x = 897; x < 1343; ++x)
                n += before.getPixelAt(x, y) != after.getPixelAt(x, y);
        return n;
    };
    const float y = vxgeo::screenWindow.y;
    EXPECT_EQ(changed(y, y + 50.0f), 0);
    EXPECT_GT(changed(y + 58.0f, y + 84.0f), 100);
}

TEST_F(PanelRender, AKnobJustTurnedShowsOnTheLed)
{
    setKnob(31, 0.5f); // VOLUME at its middle
    panel.showKnobReadout(31);
    const juce::Image shot = shoot("knob-readout");
    // " 50": the first digit is all ghosts, the third's segment a lit and its segment g a ghost.
    const auto segments = vx::view::ledSegments(" 50");
    const auto middle = [&](int segment)
    {
        const auto& c = segments[static_cast<std::size_t>(segment)].corners;
        // Samples the midpoint between a segment's corners 0 and 3.
        return shot.getPixelAt(static_cast<int>((c[0].x + c[3].x) / 2.0f), static_cast<int>((c[0].y + c[3].y) / 2.0f));
    };
    const auto isLitSegment = [](juce::Colour c) { return c.getBlue() > 200 && luma(c) > 170.0f; };
    // Index 2 · segmentsPerDigit is the first segment of the third digit; adding 6 gives that
    // digit's segment g.
    EXPECT_TRUE(isLitSegment(middle(2 * vx::view::segmentsPerDigit)));
    EXPECT_FALSE(isLitSegment(middle(2 * vx::view::segmentsPerDigit + 6)));
    for (int i = 0; i < vx::view::segmentsPerDigit; ++i)
        EXPECT_FALSE(isLitSegment(middle(i))) << i;
    // VOLUME's pointer straight up.
    const auto& volume = vxgeo::knobs[31];
    // At 0.5 the pointer is straight up, so a point 0.7 r above the centre lies on the stroke.
    EXPECT_TRUE(isPointer(brightest(shot, volume.cx, volume.cy - 0.7f * volume.r)));
}

TEST_F(PanelRender, SyncKeycapBlueWhileFollowingTheDaw)
{
    const auto bluePixels = [&](const juce::Image& shot)
    {
        int n = 0;
        const auto& r = vxgeo::syncKeycap;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
            {
                const juce::Colour c = shot.getPixelAt(x, y);
                // A pixel counts as blue when its blue channel exceeds its red by more than 60.
                n += c.getBlue() > c.getRed() + 60;
            }
        return n;
    };
    EXPECT_EQ(bluePixels(shoot()), 0);
    instanceOf(processor).sequencer().sync = vx::Sequencer::syncDaw;
    EXPECT_GT(bluePixels(shoot("sync-daw")), 20);
}

TEST_F(PanelRender, HalosAreRebuiltOnlyWhenTheirTextChanges)
{
    shoot();
    const auto first = VexmorPanelTestAccess::halos(panel);
    for (const void* halo : first)
        EXPECT_NE(halo, nullptr);
    shoot();
    // A second render with no change reuses every halo image.
    EXPECT_EQ(VexmorPanelTestAccess::halos(panel), first);

    instanceOf(processor).parameters.getParameter("bd_tune")->setValueNotifyingHost(0.0f);
    shoot();
    const auto second = VexmorPanelTestAccess::halos(panel);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i] != first[i], i == 2) << i;
}

TEST_F(PanelRender, AHeldKeyDropsItsLamp)
{
    // Just below the lamp of a key at rest lies the key's grey face; while held, the lamp has moved over it.
    const auto r = vxgeo::functionLamp(vx::keys::tempo, false);
    const auto belowLamp = [&](const juce::Image& shot) {
        return PictureSampler { shot, 1.0f }.at(r.centreX(), r.bottom() + 1.0f);
    };
    // Red exceeding green by more than 60 marks the lens, not the grey face.
    const auto isRed = [](juce::Colour c) { return c.getRed() > c.getGreen() + 60; };
    EXPECT_FALSE(isRed(belowLamp(shoot())));
    VexmorPanelTestAccess::holdKey(panel, vx::keys::tempo);
    EXPECT_TRUE(isRed(belowLamp(shoot("held-tempo"))));
}
// The picture is scaled once per size; after a resize it still covers the window with every control in its place.
TEST_F(PanelRender, ThePictureFollowsAResize)
{
    // Render once first, so a picture scaled to the old size exists before the resize.
    shoot();
    panel.setSize(1090, 871);
    const juce::Image shot = shoot("resized-75");
    ASSERT_EQ(shot.getWidth(), 1090);
    // After the resize the sampler's scale is 1090 / designWidth pixels per unit, so design points
    // still land on the same controls.
    const PictureSampler sample { shot, 1090.0f / vxgeo::designWidth };
    EXPECT_TRUE(isBlueKnob(sample.at(vxgeo::knobs[0].cx, vxgeo::knobs[0].cy)));
    EXPECT_TRUE(isGreyMetal(sample.at(vxgeo::knobs[31].cx, vxgeo::knobs[31].cy)));
    EXPECT_TRUE(isPanelWhite(sample.at(700.0f, 780.0f)));
    // A column two units from the right edge is still covered by the picture and not left dark.
    EXPECT_FALSE(isDark(sample.at(vxgeo::designWidth - 2.0f, 600.0f)));
}
} // namespace
