#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours of light: the screen's and the MIDI page's texts, the LED's glow and its unlit segments.
namespace palette
{
inline const juce::Colour iceCore { 0xffd6eaff };  // bright text
inline const juce::Colour iceEdge { 0xffacc6f8 };  // text drawn into glow images, secondary texts
inline const juce::Colour iceGlow { 0xff6e84e1 };  // the LED's glow
inline const juce::Colour ghostCol { 0xff282642 }; // unlit LED segments
} // namespace palette
