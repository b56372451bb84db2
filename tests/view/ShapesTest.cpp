#include "PanelShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vx::view
{
namespace
{
std::string litDigits(std::string_view text)
{
    // Which segments a..g of each digit are lit, digits separated by '|'.
    std::string out;
    const auto segments = ledSegments(text);
    for (int i = 0; i < numLedSegments; ++i)
    {
        if (i > 0 && i % segmentsPerDigit == 0)
            out += '|';
        if (segments[static_cast<std::size_t>(i)].lit)
            out += static_cast<char>('a' + i % segmentsPerDigit);
    }
    return out;
}

TEST(LedSegments, LastThreeCharactersAsDigitsBlanksForTheRest)
{
    EXPECT_EQ(litDigits("120"), "bc|abdeg|abcdef");
    EXPECT_EQ(litDigits("5"), "||acdfg");
    EXPECT_EQ(litDigits(" 50"), "|acdfg|abcdef");
    EXPECT_EQ(litDigits("8x9"), "abcdefg||abcdfg");
    EXPECT_EQ(litDigits(""), "||");
    EXPECT_EQ(litDigits("3467"), "bcfg|acdefg|abc"); // the first character is not shown
}

TEST(LedSegments, SlantedHexagonsInTheirCells)
{
    const auto segments = ledSegments("888");
    // Segment a of the first digit runs along the top of its cell, shifted right by the slant.
    const auto& a = segments[0].corners;
    EXPECT_NEAR(a[0].x, 274.0f + 4.4f + 3.146f, 1e-4f);
    EXPECT_NEAR(a[0].y, 633.0f, 1e-4f);
    EXPECT_NEAR(a[1].x, 274.0f + 4.4f + 3.146f + 2.86f, 1e-4f);
    EXPECT_NEAR(a[1].y, 633.0f + 2.86f, 1e-4f);
    EXPECT_NEAR(a[3].x, 274.0f + 22.88f + 4.4f - 3.146f, 1e-4f);
    EXPECT_NEAR(a[5].y, 633.0f - 2.86f, 1e-4f);
    // Segment d of the third digit runs along the bottom, where the slant is gone.
    const auto& d = segments[2 * segmentsPerDigit + 3].corners;
    EXPECT_NEAR(d[0].x, 274.0f + 76.0f + 3.146f, 1e-4f);
    EXPECT_NEAR(d[0].y, 677.0f, 1e-4f);
}

TEST(KnobPointer, PointsByTheAngleRuleAndReachesFurtherDownwards)
{
    const auto& small = vxgeo::knobs[0]; // (243.5, 423.0), radius 20.5
    const float pivotY = small.cy - 0.146f * small.r;
    const float length = 0.9f * small.r;
    const float sin150 = 0.5f, cos150 = std::sqrt(3.0f) / 2.0f;
    const float reach = length + 0.16f * small.r * cos150;

    const auto atZero = knobPointer(small, 0.0f); // lower left
    EXPECT_NEAR(atZero.from.x, small.cx - 0.38f * length * sin150, 1e-3f);
    EXPECT_NEAR(atZero.from.y, pivotY + 0.38f * length * cos150, 1e-3f);
    EXPECT_NEAR(atZero.to.x, small.cx - reach * sin150, 1e-3f);
    EXPECT_NEAR(atZero.to.y, pivotY + reach * cos150, 1e-3f);
    EXPECT_EQ(atZero.shadowWidth, 2.0f);
    EXPECT_EQ(atZero.faceWidth, 1.7f);

    const auto atOne = knobPointer(small, 1.0f); // lower right, the mirror image
    EXPECT_NEAR(atOne.to.x, small.cx + reach * sin150, 1e-3f);
    EXPECT_NEAR(atOne.to.y, atZero.to.y, 1e-3f);

    const auto& big = vxgeo::knobs[31]; // VOLUME
    const auto up = knobPointer(big, 0.5f);
    EXPECT_NEAR(up.from.x, big.cx, 1e-3f);
    EXPECT_NEAR(up.from.y, big.cy - 0.38f * 0.955f * big.r, 1e-3f);
    EXPECT_NEAR(up.to.x, big.cx, 1e-3f);
    EXPECT_NEAR(up.to.y, big.cy - 0.955f * big.r, 1e-3f); // no extension pointing up
    EXPECT_EQ(up.shadowWidth, 3.0f);
    EXPECT_EQ(up.faceWidth, 2.55f);

    // Pointing sideways (v = 0.2: -90 degrees) gains no extension either.
    const auto left = knobPointer(small, 0.2f);
    EXPECT_NEAR(left.to.x, small.cx - length, 1e-3f);
    EXPECT_NEAR(left.to.y, pivotY, 1e-3f);
}
} // namespace
} // namespace vx::view
