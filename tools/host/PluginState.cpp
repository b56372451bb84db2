/*
 * Finds and replaces the plug-in's session document inside the state block its hosting wrapper
 * produces. component() tries the VST3 wrapper's XML first and then the LV2 Turtle text. It yields
 * the decoded plug-in bytes together with a function that rebuilds that same wrapper around new
 * bytes. document() decodes the binary XML at the start of those bytes. withDocument() writes a
 * new document, keeps whatever followed the old one, and wraps the result again.
 */
#include "PluginState.h"

#include <cstring>
#include <functional>

namespace pluginState
{
namespace
{
constexpr int binaryHeaderBytes = 8; // magic and text length; a zero byte follows the text
const char* const vst3Root = "VST3PluginState";
const char* const vst3ComponentTag = "IComponent";
// The framework's LV2 hosting keeps a state as Turtle text, in which the plug-in's state is one string property.
const char* const lv2StateProperty = ":StateString> \"";

// The plug-in's own state bytes inside a host block, and the host block with other bytes in their place.
struct Component
{
    juce::MemoryBlock bytes;
    std::function<juce::MemoryBlock(const juce::MemoryBlock&)> wrap;
};

std::optional<Component> vst3Component(const juce::MemoryBlock& hostBlock)
{
    // The tree is held in a shared_ptr because the wrap lambda captures it and std::function needs
    // a copyable callable. Each call to wrap edits this same tree.
    std::shared_ptr<juce::XmlElement> head =
        juce::AudioProcessor::getXmlFromBinary(hostBlock.getData(), static_cast<int>(hostBlock.getSize()));
    const auto* text = head != nullptr && head->hasTagName(vst3Root) ? head->getChildByName(vst3ComponentTag) : nullptr;
    Component c;
    if (text == nullptr || !c.bytes.fromBase64Encoding(text->getAllSubText()))
        return std::nullopt;
    c.wrap = [head](const juce::MemoryBlock& bytes)
    {
        auto* component = head->getChildByName(vst3ComponentTag);
        component->deleteAllChildElements();
        component->addTextElement(bytes.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary(*head, block);
        return block;
    };
    return c;
}

std::optional<Component> lv2Component(const juce::MemoryBlock& hostBlock)
{
    const auto text = hostBlock.toString();
    const int start = text.indexOf(lv2StateProperty);
    // from is the first character after the opening quote and to is the next quote. Base-64 text
    // contains no quote, so that quote closes the property.
    const int from = start < 0 ? -1 : start + static_cast<int>(std::strlen(lv2StateProperty));
    const int to = from < 0 ? -1 : text.indexOfChar(from, '"');
    Component c;
    if (to < 0 || !c.bytes.fromBase64Encoding(text.substring(from, to)))
        return std::nullopt;
    c.wrap = [text, from, to](const juce::MemoryBlock& bytes)
    {
        // Only the base-64 run between the quotes is replaced, so the rest of the Turtle text
        // stays byte for byte.
        const auto changed = text.replaceSection(from, to - from, bytes.toBase64Encoding());
        return juce::MemoryBlock(changed.toRawUTF8(), changed.getNumBytesAsUTF8());
    };
    return c;
}

std::optional<Component> component(const juce::MemoryBlock& hostBlock, juce::String& error)
{
    // A block that is read as neither kind leaves error set. A block found to be VST3 is never
    // tried as LV2.
    auto c = vst3Component(hostBlock);
    if (!c)
        c = lv2Component(hostBlock);
    if (!c)
        error = "the plug-in's state is not the state of a VST3 component or an LV2 plug-in";
    return c;
}

// Bytes of the plug-in's binary XML block at the start of the component's state.
std::size_t documentBytes(const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < binaryHeaderBytes)
        return 0;
    // The text length sits little-endian in bytes 4 to 7. Example: a length of 100 gives 8 + 100 +
    // 1 = 109 bytes. A shorter block is clipped to its own size, and a block under 8 bytes gives
    // 0.
    const auto length = juce::ByteOrder::littleEndianInt(static_cast<const char*>(bytes.getData()) + 4);
    return std::min<std::size_t>(bytes.getSize(), binaryHeaderBytes + static_cast<std::size_t>(length) + 1);
}
} // namespace

std::unique_ptr<juce::XmlElement> document(const juce::MemoryBlock& hostBlock, juce::String& error)
{
    const auto c = component(hostBlock, error);
    if (!c)
        return nullptr;
    auto xml = juce::AudioProcessor::getXmlFromBinary(c->bytes.getData(), static_cast<int>(c->bytes.getSize()));
    if (xml == nullptr || !xml->hasTagName("VexmorState"))
    {
        error = "the plug-in's state holds no \"VexmorState\" document";
        return nullptr;
    }
    return xml;
}

std::optional<juce::MemoryBlock> withDocument(const juce::MemoryBlock& hostBlock, const juce::XmlElement& document,
                                              juce::String& error)
{
    const auto c = component(hostBlock, error);
    if (!c)
        return std::nullopt;
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary(document, bytes);
    const auto keep = documentBytes(c->bytes);
    // The bytes after the old document follow the new one unchanged; in VST3 these are the
    // wrapper's private data. When there are none, the append adds nothing.
    bytes.append(static_cast<const char*>(c->bytes.getData()) + keep, c->bytes.getSize() - keep);
    return c->wrap(bytes);
}

std::optional<int> syncSource(const juce::String& name)
{
    const juce::StringArray names { "internal", "daw", "midi" };
    // Names are matched ignoring case, so "DAW" also gives 1.
    const int index = names.indexOf(name, true);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

bool setSyncSource(juce::XmlElement& document, int source)
{
    auto* machine = document.getChildByName("MACHINE");
    if (machine == nullptr)
        return false;
    machine->setAttribute("sync2", source);
    return true;
}

std::optional<double> tempo(const juce::XmlElement& document)
{
    // The first PARAM with id "tempo" wins. A document with no MACHINE, or with no such PARAM,
    // gives nothing.
    if (const auto* machine = document.getChildByName("MACHINE"))
        for (const auto* param : machine->getChildWithTagNameIterator("PARAM"))
            if (param->getStringAttribute("id") == "tempo")
                return param->getDoubleAttribute("value");
    return std::nullopt;
}
} // namespace pluginState
