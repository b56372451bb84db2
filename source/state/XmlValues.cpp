/*
 * Reads integers and doubles from XML attributes with given fallbacks and ranges, so damaged or
 * hand-edited documents still give usable values.
 */
#include "XmlValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx::xml
{
int parseInt(const juce::String& text, int lo, int hi)
{
    // Far beyond any int, so clamping the saturated value still gives the right end of the range.
    constexpr std::int64_t saturation = std::int64_t { 1 } << 40;
    auto p = text.getCharPointer();
    p.incrementToEndOfWhitespace();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = p.getAndAdvance() == '-';
    std::int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min(saturation, value * 10 + static_cast<std::int64_t>(*p - '0'));
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, lo, hi));
}

int intAttribute(const juce::XmlElement& e, const juce::Identifier& name, int fallback, int lo, int hi)
{
    // An attribute that is present but empty or not a number gives 0 clamped into lo..hi, not
    // fallback.
    return e.hasAttribute(name.toString()) ? parseInt(e.getStringAttribute(name), lo, hi) : fallback;
}

double doubleAttribute(const juce::XmlElement& e, const juce::Identifier& name, double fallback)
{
    if (!e.hasAttribute(name.toString()))
        return fallback;
    const double v = e.getDoubleAttribute(name, fallback);
    return std::isnan(v) ? fallback : v;
}
} // namespace vx::xml
