// The keyboard's focus ring, painted headless at the smallest and the largest window: it shows around the focused
// control, on the light panel and on the dark screen alike, and draws nothing outside its area.
#include "Accessibility.h"
#include "PanelChanges.h"
#include "PluginProcessor.h"
#include "ProcessorAccess.h"
#include "VexmorPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int controlNamed(const std::string& name)
{
    // Linear search by name; a missing name records a failure and returns 0 so the loop still
    // runs.
    const auto& controls = vxgeo::panelControls().controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name)
            return static_cast<int>(i);
    ADD_FAILURE() << name;
    return 0;
}

void keep(const juce::Image& image, const juce::String& name)
{
    const juce::File dir(VEXMOR_ARTEFACT_DIR);
    dir.createDirectory();
    const juce::File file = dir.getChildFile("focus-ring-" + name + ".png");
    // Deleted first because a JUCE FileOutputStream on an existing file writes at its end.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
}

TEST(FocusRing, ShowsAroundTheFocusedControlAndNowhereElse)
{
    VexmorAudioProcessor processor;
    VexmorPanel panel { processor.surface() };
    for (const int scale : { 40, 150 })
    {
        // The panel is sized to the design scaled by the percentage, in whole pixels.
        panel.setSize(static_cast<int>(vxgeo::designWidth) * scale / 100,
                      static_cast<int>(vxgeo::designHeight) * scale / 100);
        // Window pixels per design unit, used to map the ring's area into this snapshot.
        const float k = static_cast<float>(panel.getWidth()) / vxgeo::designWidth;
        for (const char* name : { "BASS DRUM LEVEL", "STEP 5", "SYNC", "PRESET", "TEMPO" })
        {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + " %");
            const int control = controlNamed(name);
            auto& component = panel.controlComponent(control);
            // Snapshots before and after focus differ only by the ring; focusLost afterwards
            // leaves the next control's picture unfocused.
            const auto without = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
            component.focusGained(juce::Component::focusChangedByTabKey);
            const auto with = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
            component.focusLost(juce::Component::focusChangedByTabKey);

            const auto area = vx::view::focusRing(control).area();
            // The area is rounded outward to whole pixels and grown by one, so edge pixels blended
            // by antialiasing count as inside.
            const auto inside = juce::Rectangle<float>(area.x * k, area.y * k, area.w * k, area.h * k)
                                    .getSmallestIntegerContainer()
                                    .expanded(1);
            // Every pixel that changed counts as inside or outside the area; any outside one
            // fails.
            int changed = 0, outside = 0;
            for (int y = 0; y < with.getHeight(); ++y)
                for (int x = 0; x < with.getWidth(); ++x)
                    if (with.getPixelAt(x, y) != without.getPixelAt(x, y))
                        ++(inside.contains(x, y) ? changed : outside);
            EXPECT_EQ(outside, 0);
            // Most of the ring's outline, a line at least a pixel wide, stands out from what was there.
            const auto outline = vx::view::focusRing(control).outline;
            // The bar is half the outline's perimeter in pixels: an outline 40 by 20 design units
            // at k 0.4 needs more than 24 changed pixels.
            EXPECT_GT(changed, static_cast<int>((outline.w + outline.h) * k)) << changed;
            // Only two controls are kept as crops, with 20 design units of margin, to look at by
            // eye.
            if (std::string(name) == "STEP 5" || std::string(name) == "PRESET")
                keep(with.getClippedImage(inside.expanded(static_cast<int>(20 * k))),
                     juce::String(name).replace(" ", "-").toLowerCase() + "-" + juce::String(scale));
        }
    }
}
} // namespace
