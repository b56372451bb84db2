/*
 * Checks the embedded panel photograph against the design geometry table. The JPEG is decoded once
 * for the whole suite and shared through a static pointer. Each test samples it with a
 * PictureSampler at pixelsPerUnit, so points are given in design units. For each knob, key, lamp,
 * window and keycap the tests classify colours just inside and just outside the table's shapes. A
 * separate test checks that binary resources are looked up by their generated identifiers rather
 * than by their file names.
 */
#include "PictureSampler.h"

#include "BinaryData.h"
#include "Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
std::string describe(juce::Colour c)
{
    return c.toDisplayString(false).toStdString();
}

class PanelPicture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Decoded once for the suite; the pointer is deleted and reset in TearDownTestSuite.
        picture = new juce::Image(juce::ImageFileFormat::loadFrom(BinaryData::panel_jpg, BinaryData::panel_jpgSize));
    }
    static void TearDownTestSuite()
    {
        delete picture;
        picture = nullptr;
    }
    static juce::Image* picture;
    // Each test builds its own sampler over the shared image, scaled by the picture's pixels per
    // design unit.
    PictureSampler sample { *picture, static_cast<float>(vxgeo::pixelsPerUnit) };
};
juce::Image* PanelPicture::picture = nullptr;

TEST_F(PanelPicture, IsABaselineJpegAtTwoPixelsPerUnit)
{
    ASSERT_TRUE(picture->isValid());
    EXPECT_EQ(picture->getWidth(), 2908);
    EXPECT_EQ(picture->getHeight(), 2324);
    // A baseline frame header and no progressive one.
    const auto* bytes = reinterpret_cast<const unsigned char*>(BinaryData::panel_jpg);
    bool baseline = false, progressive = false;
    // Scans for JPEG frame markers: 0xFF followed by 0xC0 begins a baseline frame and 0xFF
    // followed by 0xC2 a progressive one. The bound stops one byte early so that bytes[i + 1]
    // stays inside the data.
    for (int i = 0; i + 1 < BinaryData::panel_jpgSize; ++i)
        if (bytes[i] == 0xff)
        {
            baseline = baseline || bytes[i + 1] == 0xc0;
            progressive = progressive || bytes[i + 1] == 0xc2;
        }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
}

TEST_F(PanelPicture, KnobsSitWhereTheTableSays)
{
    for (const vxgeo::Knob& k : vxgeo::knobs)
    {
        const juce::Colour face = sample.at(k.cx, k.cy);
        EXPECT_TRUE(k.big ? isGreyMetal(face) : isBlueKnob(face)) << k.id() << " " << describe(face);
        // Just beyond the skirt, between two ticks of the scale, the panel shows.
        const float d = (k.big ? 1.37f : 1.45f) * k.r / std::sqrt(2.0f);
        const juce::Colour beside = sample.at(k.cx - d, k.cy - d);
        EXPECT_TRUE(isPanelWhite(beside)) << k.id() << " " << describe(beside);
    }
}

// A key's face is bright, the gap round it dark, and where a key carries a lamp the lens is red glass.
TEST_F(PanelPicture, KeysAndTheirLampsSitWhereTheTableSays)
{
    for (int i = 0; i < vxgeo::numKeys; ++i)
    {
        const vxgeo::R r = vxgeo::anyKeyRect(i);
        // On the flat of the face, clear of the rounded edges, the lens and the printed number.
        const bool small = r.w < 40.0f;
        // Keys narrower than 40 units are sampled 4.8 units in from their sides and bottom. Larger
        // keys are sampled a fifth of their shorter side in, 6 units above the centre.
        const float inset = small ? 4.8f : 0.2f * std::min(r.w, r.h);
        const float cy = small ? r.bottom() - inset : r.centreY() - 6.0f;
        for (float x : { r.x + inset, r.right() - inset })
            EXPECT_TRUE(isKeyFace(sample.at(x, cy))) << i << " " << describe(sample.at(x, cy));
        // The gap is sampled 0.6 units beyond each edge, and 4 units beyond the sides the panel
        // must show again.
        for (float x : { r.x - 0.6f, r.right() + 0.6f })
            EXPECT_TRUE(isDark(sample.at(x, r.centreY()))) << i << " " << describe(sample.at(x, r.centreY()));
        for (float y : { r.y - 0.6f, r.bottom() + 0.6f })
            EXPECT_TRUE(isDark(sample.at(r.centreX(), y))) << i << " " << describe(sample.at(r.centreX(), y));
        for (float x : { r.x - 4.0f, r.right() + 4.0f })
            EXPECT_FALSE(isDark(sample.at(x, r.centreY()))) << i << " " << describe(sample.at(x, r.centreY()));
    }
    for (int i = 0; i < vxgeo::numFunctionKeys; ++i)
        if (vxgeo::hasLamp(i))
        {
            const vxgeo::R lamp = vxgeo::functionLamp(i, false);
            EXPECT_TRUE(isLens(sample.at(lamp.centreX(), lamp.centreY()))) << i;
            // The key's face around the lens is no lens.
            EXPECT_FALSE(isLens(sample.at(lamp.x - 2.5f, lamp.centreY()))) << i;
        }
    for (int k = 0; k < vxgeo::numStepKeys; ++k)
    {
        const vxgeo::R lamp = vxgeo::stepLamp(k, false);
        EXPECT_TRUE(isLens(sample.at(lamp.centreX(), lamp.centreY()))) << k;
        EXPECT_FALSE(isLens(sample.at(lamp.centreX(), lamp.bottom() + 3.0f))) << k;
    }
    for (int j = 0; j < vxgeo::numScales; ++j)
    {
        const vxgeo::R lamp = vxgeo::scaleLamp(j);
        EXPECT_TRUE(isLens(sample.at(lamp.centreX(), lamp.centreY()))) << j;
        EXPECT_FALSE(isLens(sample.at(lamp.centreX(), lamp.y - 3.0f))) << j;
    }
}

// Behind the screen, the LED and the small displays the glass is dark to its edges; the bezel ends where the
// panel begins.
TEST_F(PanelPicture, WindowsAreDarkWhereTheGlowIsDrawn)
{
    struct Window
    {
        vxgeo::R r;
        float bezel;
    };
    // Each window has its own bezel width; the sample just past the bezel's lower edge must no
    // longer be dark.
    std::vector<Window> windows { { vxgeo::screenWindow, 7.0f }, { vxgeo::ledArea, 4.0f } };
    for (const vxgeo::Mini& m : vxgeo::minis)
        windows.push_back({ m.rect(), 3.0f });
    for (const Window& w : windows)
    {
        const vxgeo::R& r = w.r;
        // A 3 × 3 grid reaching 2 % from the left and right edges and 10 % from the top and
        // bottom.
        for (float fx : { 0.02f, 0.5f, 0.98f })
            for (float fy : { 0.1f, 0.5f, 0.9f })
            {
                const juce::Colour c = sample.at(r.x + fx * r.w, r.y + fy * r.h);
                EXPECT_TRUE(isDark(c)) << r.x << "," << r.y << " at " << fx << "," << fy << " " << describe(c);
            }
        const juce::Colour outside = sample.at(r.centreX(), r.bottom() + w.bezel + 2.5f);
        EXPECT_FALSE(isDark(outside)) << r.x << "," << r.y << " " << describe(outside);
    }
}

TEST_F(PanelPicture, KeycapsAreBlankAndRaised)
{
    for (const vxgeo::R& r : { vxgeo::syncKeycap, vxgeo::outputKeycap, vxgeo::midiKeycap })
    {
        EXPECT_TRUE(isKeyFace(sample.at(r.centreX(), r.centreY()))) << r.x;
        EXPECT_TRUE(isDark(sample.at(r.x - 0.6f, r.centreY()))) << r.x;
        EXPECT_TRUE(isDark(sample.at(r.centreX(), r.bottom() + 0.6f))) << r.x;
    }
}

TEST(Resources, AreNamedAndSizedByTheirData)
{
    for (const char* name : { "panel_jpg", "VT323Regular_ttf" })
    {
        int size = -1;
        EXPECT_NE(BinaryData::getNamedResource(name, size), nullptr) << name;
        EXPECT_GT(size, 0) << name;
    }
    int size = -1;
    // The file's own name is not a key: the lookup returns null and sets the size to 0.
    EXPECT_EQ(BinaryData::getNamedResource("panel.jpg", size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename("VT323Regular_ttf"), "VT323-Regular.ttf");
}
} // namespace
