#include "PluginState.h"

namespace pluginState
{
namespace
{
constexpr int binaryHeaderBytes = 8; // magic and text length; a zero byte follows the text
const char* const hostRoot = "VST3PluginState";
const char* const componentState = "IComponent";

struct Component
{
    std::unique_ptr<juce::XmlElement> head;
    juce::MemoryBlock bytes;
};

std::optional<Component> component(const juce::MemoryBlock& hostBlock, juce::String& error)
{
    Component c;
    c.head = juce::AudioProcessor::getXmlFromBinary(hostBlock.getData(), static_cast<int>(hostBlock.getSize()));
    const auto* text =
        c.head != nullptr && c.head->hasTagName(hostRoot) ? c.head->getChildByName(componentState) : nullptr;
    if (text == nullptr || !c.bytes.fromBase64Encoding(text->getAllSubText()))
    {
        error = "the plug-in's state is not the state of a VST3 component";
        return std::nullopt;
    }
    return c;
}

// Bytes of the plug-in's binary XML block at the start of the component's state.
std::size_t documentBytes(const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < binaryHeaderBytes)
        return 0;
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
    auto c = component(hostBlock, error);
    if (!c)
        return std::nullopt;
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary(document, bytes);
    const auto keep = documentBytes(c->bytes);
    bytes.append(static_cast<const char*>(c->bytes.getData()) + keep, c->bytes.getSize() - keep);

    auto* text = c->head->getChildByName(componentState);
    text->deleteAllChildElements();
    text->addTextElement(bytes.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary(*c->head, result);
    return result;
}

std::optional<int> syncSource(const juce::String& name)
{
    const juce::StringArray names { "internal", "daw", "midi" };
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
    if (const auto* machine = document.getChildByName("MACHINE"))
        for (const auto* param : machine->getChildWithTagNameIterator("PARAM"))
            if (param->getStringAttribute("id") == "tempo")
                return param->getDoubleAttribute("value");
    return std::nullopt;
}
} // namespace pluginState
