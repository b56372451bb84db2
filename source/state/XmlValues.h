#pragma once

#include <juce_core/juce_core.h>

namespace vx::xml
{
// A decimal integer as documents write it: leading blanks skipped, an optional sign, then digits up to the first
// other character; no digits read as 0. Any number of digits saturates instead of wrapping, then the value is
// clamped to lo..hi.
int parseInt(const juce::String& text, int lo, int hi);

// The attribute as parseInt reads it, or fallback when the element does not have it.
int intAttribute(const juce::XmlElement& e, const juce::Identifier& name, int fallback, int lo, int hi);

// The attribute as a double; fallback when it is missing or is not a number (infinities are numbers here).
double doubleAttribute(const juce::XmlElement& e, const juce::Identifier& name, double fallback);
} // namespace vx::xml
