#include "DocumentParser.h"

#include <algorithm>
#include <string>

namespace vx::document
{
namespace
{
// An upper bound of how deep the elements of an XML text nest: opening tags count up, closing and empty tags do not,
// quoted attribute values are skipped. Markup inside comments and CDATA may count too, which only overestimates.
// Returns -1 for a text with a document type declaration (or any other "<!" than a comment or CDATA section).
int nestingBound(const juce::String& text)
{
    const std::string s = text.toStdString();
    int depth = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '<' || i + 1 >= s.size())
            continue;
        const char next = s[i + 1];
        if (next == '!')
        {
            if (s.compare(i, 4, "<!--") != 0 && s.compare(i, 9, "<![CDATA[") != 0)
                return -1;
            continue;
        }
        if (next == '?')
            continue;
        if (next == '/')
        {
            depth = std::max(0, depth - 1);
            continue;
        }
        // An opening tag: find its end outside quotes and see whether it closes itself.
        char quote = 0;
        std::size_t j = i + 1;
        for (; j < s.size(); ++j)
        {
            if (quote != 0)
            {
                if (s[j] == quote)
                    quote = 0;
            }
            else if (s[j] == '"' || s[j] == '\'')
                quote = s[j];
            else if (s[j] == '>')
                break;
        }
        if (j < s.size() && s[j - 1] == '/')
            continue;
        deepest = std::max(deepest, ++depth);
        i = j;
    }
    return deepest;
}
} // namespace

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    const int nesting = nestingBound(text);
    if (nesting < 0 || nesting > maxNesting)
        return nullptr;
    return juce::parseXML(text);
}

std::unique_ptr<juce::XmlElement> parseFile(const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > maxFileBytes)
        return nullptr;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return nullptr;
    // The string's own terminating zero stops the decoder of a multi-byte character cut off at the end.
    const std::string raw(static_cast<const char*>(bytes.getData()), bytes.getSize());
    return parse(juce::String::createStringFromData(raw.data(), static_cast<int>(raw.size())));
}

std::unique_ptr<juce::XmlElement> parseBinary(const void* data, int sizeInBytes)
{
    constexpr int headerBytes = 8; // magic and text length
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;
    if (data == nullptr || sizeInBytes <= headerBytes || juce::ByteOrder::littleEndianInt(data) != binaryXmlMagic)
        return nullptr;
    const auto textLength = static_cast<int>(juce::ByteOrder::littleEndianInt(static_cast<const char*>(data) + 4));
    if (textLength <= 0)
        return nullptr;
    const std::string raw(static_cast<const char*>(data) + headerBytes,
                          static_cast<std::size_t>(std::min(sizeInBytes - headerBytes, textLength)));
    return parse(juce::String::fromUTF8(raw.data(), static_cast<int>(raw.size())));
}
} // namespace vx::document
