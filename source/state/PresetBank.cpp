/*
 * Stores user presets as one XML file per slot and keeps each slot's used flag and name in atomics
 * that other threads read without locks. A new name is published by swapping in a freshly
 * allocated Name. The replaced Name goes onto a lock-free retired list instead of being freed,
 * because a reader may still hold its pointer. Live and retired names are freed only in the
 * destructor. Files are written through writeWholeFile.
 */
#include "PresetBank.h"

#include "DocumentParser.h"
#include "FactoryPresets.h"
#include "WholeFile.h"

#include <cstdlib>
#include <utility>

namespace vx
{
namespace
{
constexpr int slotDigits = 3;

bool inRange(int i)
{
    return i >= 0 && i < PresetBank::numSlots;
}

juce::String storedName(const juce::String& name)
{
    // For example, "  my kick  " becomes "MY KICK"; the cut to maxNameLength comes after the trim.
    return name.trim().substring(0, PresetBank::maxNameLength).toUpperCase();
}

// The document's text in the framework's default form, replacing the target only once it is complete.
bool writeDocument(const juce::XmlElement& document, const juce::File& target)
{
    const juce::String text = document.toString();
    return writeWholeFile(target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

juce::File PresetBank::defaultFolder()
{
    auto base = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
#if JUCE_LINUX || JUCE_BSD
    // The framework reads only ~/.config/user-dirs.dirs; the variable itself is the user's choice of folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && juce::File::isAbsolutePath(config))
        base = juce::File(juce::CharPointer_UTF8(config));
#endif
    return base.getChildFile("Quillfen/Vexmor/Presets");
}

PresetBank::PresetBank(juce::File folder_) : folder(std::move(folder_)) {}

PresetBank::~PresetBank()
{
    // This is the only place a Name is freed: the current names and every retired one.
    for (auto& n : names)
        delete n.load();
    for (auto* r = retired.load(); r != nullptr;)
        delete std::exchange(r, r->nextRetired);
}

juce::File PresetBank::fileFor(int i) const
{
    return folder.getChildFile("slot_" + juce::String(i + 1).paddedLeft('0', slotDigits) + ".vxp");
}

juce::String PresetBank::name(int i) const
{
    if (!inRange(i))
        return "INIT";
    if (used[static_cast<std::size_t>(i)].load())
    {
        const Name* n = names[static_cast<std::size_t>(i)].load();
        // The null check covers a reader that saw used set just before remove cleared it and took
        // the name; that slot then reads as an empty name.
        return n != nullptr ? n->text : juce::String();
    }
    return factoryPresets[static_cast<std::size_t>(i)].name;
}

bool PresetBank::save(int i, const juce::String& name, const juce::XmlElement& machine)
{
    if (!inRange(i))
        return false;
    // createDirectory is tried only when the folder is missing.
    if (!folder.isDirectory() && !folder.createDirectory())
        return false;

    const juce::String stored = storedName(name);
    juce::XmlElement preset("VexmorPreset");
    preset.setAttribute("version", 1);
    preset.setAttribute("slot", i + 1);
    preset.setAttribute("name", stored);
    // The preset takes ownership of a copy, so the caller's machine element is left as it was.
    preset.addChildElement(new juce::XmlElement(machine));
    if (!writeDocument(preset, fileFor(i)))
        return false;

    // The name is swapped in before the slot is flagged used, so a thread that sees used set also
    // finds the new name.
    setName(i, stored);
    used[static_cast<std::size_t>(i)].store(true);
    return true;
}

void PresetBank::scan()
{
    for (int i = 0; i < numSlots; ++i)
    {
        // Every flag is cleared first, so a file removed outside the program leaves its slot
        // unused. Its old Name stays allocated but is no longer read.
        used[static_cast<std::size_t>(i)].store(false);
        const auto file = fileFor(i);
        // A folder bearing a slot file's name is skipped instead of being parsed.
        if (file.isDirectory())
            continue;
        if (const auto preset = document::parseFile(file))
        {
            // The name is taken from the file as it stands, without storedName's trimming; a
            // missing attribute gives an empty name.
            setName(i, preset->getStringAttribute("name"));
            used[static_cast<std::size_t>(i)].store(true);
        }
    }
}

std::unique_ptr<juce::XmlElement> PresetBank::read(int i) const
{
    return inRange(i) ? document::parseFile(fileFor(i)) : nullptr;
}

bool PresetBank::remove(int i)
{
    // An unused slot, or an index out of range through isUsed, has nothing to delete, and that
    // counts as success.
    if (!isUsed(i))
        return true;
    if (!fileFor(i).deleteFile())
        return false;
    used[static_cast<std::size_t>(i)].store(false);
    if (auto* old = names[static_cast<std::size_t>(i)].exchange(nullptr))
        retire(old);
    return true;
}

bool PresetBank::isUsed(int i) const
{
    return inRange(i) && used[static_cast<std::size_t>(i)].load();
}

void PresetBank::setName(int i, const juce::String& text)
{
    // One exchange publishes the new Name, so a reader sees either the old object or the new one.
    if (auto* old = names[static_cast<std::size_t>(i)].exchange(new Name { text }))
        retire(old);
}

void PresetBank::retire(Name* old)
{
    // This pushes onto the retired stack. On each failure, compare_exchange_weak reloads
    // nextRetired with the current head, so concurrent retires all end up linked.
    old->nextRetired = retired.load();
    while (!retired.compare_exchange_weak(old->nextRetired, old))
    {
    }
}
} // namespace vx
