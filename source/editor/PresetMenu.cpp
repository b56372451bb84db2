/*
 * Builds the preset popup menu from the model vx::presetMenu derives for the current slot, shows
 * it at the panel's screen, and acts on the chosen item. Fixed commands come first, then one
 * submenu per genre and a submenu of numbered pages. Slot items carry ids from vx::menu::firstSlot
 * upwards, so presetMenuResult turns an id back into a slot index by subtraction. The callback
 * holds the panel weakly and ignores a result once the panel is gone.
 */
#include "VexmorPanel.h"

#include "Geometry.h"
#include "PresetMenu.h"

namespace
{
void addSlots(juce::PopupMenu& menu, const vx::MenuGroup& group)
{
    juce::PopupMenu sub;
    for (const auto& item : group.items)
        sub.addItem(item.id, juce::String(item.text), true, item.ticked);
    menu.addSubMenu(juce::String(group.name), sub);
}
} // namespace

juce::PopupMenu VexmorPanel::presetMenu(int current) const
{
    const auto model = vx::presetMenu(current, [this](int i) { return surface.slot(i); });

    juce::PopupMenu menu;
    menu.addSectionHeader(juce::String(model.header));
    menu.addItem(vx::menu::init, "INIT  (start from empty patterns)");
    menu.addSeparator();
    menu.addItem(vx::menu::save, juce::String(model.saveText));
    menu.addItem(vx::menu::saveAs, juce::String::fromUTF8("Save to slot\xe2\x80\xa6"));
    menu.addItem(vx::menu::rename, juce::String::fromUTF8("Rename\xe2\x80\xa6"));
    menu.addItem(vx::menu::resetSlot, "Factory reset this slot", model.resetSlotEnabled);
    menu.addItem(vx::menu::resetAll, "Factory reset ALL 400 slots");
    menu.addSeparator();
    for (const auto& genre : model.genres)
        addSlots(menu, genre);
    juce::PopupMenu byNumber;
    for (const auto& page : model.byNumber)
        addSlots(byNumber, page);
    menu.addSubMenu("All slots by number", byNumber);
    return menu;
}

std::function<void(int)> VexmorPanel::presetMenuCallback(int current)
{
    return [panel = juce::Component::SafePointer<VexmorPanel>(this), current](int result)
    {
        if (panel != nullptr)
            panel->presetMenuResult(result, current);
    };
}

juce::Rectangle<int> VexmorPanel::screenArea() const
{
    const float width = static_cast<float>(getWidth());
    // A panel narrower than one pixel, as before its first layout, uses scale 1 so the area does
    // not shrink to nothing; a panel half the design width halves the screen window.
    const float scale = width < 1.0f ? 1.0f : width / vxgeo::designWidth;
    const auto& r = vxgeo::screenWindow;
    return localAreaToGlobal(juce::Rectangle<float>(r.x, r.y, r.w, r.h) * scale).toNearestInt();
}

void VexmorPanel::showPresetMenu()
{
    // Without being on screen there is nowhere to place the menu.
    if (!isShowing())
        return;
    const int current = surface.snapshot().slot;
    presetMenu(current).showMenuAsync(
        juce::PopupMenu::Options().withTargetScreenArea(screenArea()).withDeletionCheck(*this),
        presetMenuCallback(current));
}

void VexmorPanel::presetMenuResult(int result, int current)
{
    // Any real choice clears a pending question from the screen; merely dismissing the menu leaves
    // it.
    if (result != vx::menu::dismissed)
        surface.discardQuestion();
    // For example, id firstSlot + 5 loads slot index 5.
    if (result >= vx::menu::firstSlot && result < vx::menu::firstSlot + vx::numPresetSlots)
        surface.loadSlot(result - vx::menu::firstSlot);
    else if (result == vx::menu::save)
        saveAndTell(surface, current, juce::String(surface.slot(current).name));
    else if (result == vx::menu::saveAs)
        showSaveAs();
    else if (result == vx::menu::rename)
        showRename();
    else if (result == vx::menu::resetSlot)
        surface.ask("FACTORY RESET " + vx::slotNumber(current) + "? ENTER",
                    [&s = surface, current] { s.factoryResetSlot(current); });
    else if (result == vx::menu::resetAll)
        surface.ask("RESET ALL 400? ENTER", [&s = surface] { s.factoryResetAll(); });
    else if (result == vx::menu::init)
        initMachine();
}

void VexmorPanel::initMachine()
{
    surface.initMachine();
}
