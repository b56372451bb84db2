#include "PageTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace vxgeo
{
namespace
{
bool mentions(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

// In the app there is no DAW to drag into, to enable outputs in or to save a session with.
TEST(PageTexts, TheAppsPagesSpeakOfTheAppNotOfADaw)
{
    const auto& app = pageLines(true);
    const auto& daw = pageLines(false);
    for (const char* line : { app.dragTarget, app.midiClosing, app.outputsSetup })
    {
        EXPECT_FALSE(mentions(line, "DAW")) << line;
        EXPECT_FALSE(mentions(line, "session")) << line;
    }
    EXPECT_TRUE(mentions(daw.dragTarget, "DAW"));
    EXPECT_TRUE(mentions(daw.midiClosing, "session"));

    for (int c = 0; c < numPageControls; ++c)
        for (const int index : { -1, 0, 7, 12 }) // out of range is clamped
        {
            const auto control = static_cast<PageControl>(c);
            const std::string inApp = pageTooltip(control, index, true);
            EXPECT_FALSE(inApp.empty()) << c << " " << index;
            EXPECT_FALSE(mentions(inApp, "your DAW")) << inApp;
            EXPECT_FALSE(pageTooltip(control, index, false).empty()) << c << " " << index;
        }
}
} // namespace
} // namespace vxgeo
