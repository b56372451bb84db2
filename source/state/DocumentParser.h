#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace vx
{
// Session blocks come from hosts and preset files from a folder anyone may edit. The framework's parser recurses
// once per nesting level and expands the entities of a document type declaration, so texts that nest deeper than
// any document of the plug-in or that declare a document type are refused before parsing; everything else parses
// exactly as the framework parses it. Each returns null when the input is refused or does not parse.
namespace document
{
inline constexpr int maxNesting = 64;                 // our documents nest three levels deep
inline constexpr juce::int64 maxFileBytes = 16 << 20; // a preset file is about 16 KB

std::unique_ptr<juce::XmlElement> parse(const juce::String& text);
std::unique_ptr<juce::XmlElement> parseFile(const juce::File& file);
// The framework's binary XML wrapper (magic, text length, UTF-8 text) as copyXmlToBinary writes it.
std::unique_ptr<juce::XmlElement> parseBinary(const void* data, int sizeInBytes);
} // namespace document
} // namespace vx
