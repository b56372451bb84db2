/*
 * Opens the panel's save-as and rename dialogs and carries their answers back to the surface.
 * makeDialog builds a dialog and its fields get titles for screen readers. openDialog then keeps
 * it in the panel's dialog member, together with the action its confirm button runs. The modal
 * callback from dialogCallback passes a result to answerDialog only while that same dialog is
 * still the open one. answerDialog runs the action on result 1 alone, then drops the dialog and
 * repaints. Without a primary display neither dialog is built.
 */
#include "VexmorPanel.h"

#include "PresetMenu.h"

#include <initializer_list>
#include <utility>

namespace
{
// A dialog lays itself out on a monitor; without one (a headless test) there is nothing to show it on.
bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

std::unique_ptr<juce::AlertWindow> makeDialog(const juce::String& title, const juce::String& message,
                                              const char* confirm)
{
    auto window = std::make_unique<juce::AlertWindow>(title, message, juce::MessageBoxIconType::NoIcon);
    // The confirm button and Return end with 1 and Cancel and Escape with 0; answerDialog runs the
    // action only for 1.
    window->addButton(confirm, 1, juce::KeyPress(juce::KeyPress::returnKey));
    window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    return window;
}
// A screen reader names a field by its title; the dialog's message above the fields says what they are for.
void nameFields(juce::AlertWindow& window, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    for (const auto& [field, title] : fields)
        if (auto* editor = window.getTextEditor(field))
            editor->setTitle(title);
}
} // namespace

void VexmorPanel::saveAndTell(vx::PanelSurface& surface, int slot, const juce::String& name)
{
    surface.show(surface.saveSlot(slot, name.toStdString()) ? "SAVED" : "SAVE FAILED");
}

void VexmorPanel::openDialog(std::unique_ptr<juce::AlertWindow> window, std::function<void(int)> answer)
{
    dialog = std::move(window); // closes any dialog that was open
    dialogAnswer = std::move(answer);
    // Off screen the dialog is kept but not made modal, so it waits until a new dialog replaces it
    // or answerDialog is called directly.
    if (isShowing())
        dialog->enterModalState(true, juce::ModalCallbackFunction::create(dialogCallback()), false);
}

std::function<void(int)> VexmorPanel::dialogCallback()
{
    // A replaced dialog reports its end too; only the open one answers.
    return [panel = juce::Component::SafePointer<VexmorPanel>(this),
            which = juce::Component::SafePointer<juce::AlertWindow>(dialog.get())](int result)
    {
        if (panel != nullptr && which != nullptr && panel->dialog.get() == which.getComponent())
            panel->answerDialog(result);
    };
}

void VexmorPanel::answerDialog(int result)
{
    if (dialog == nullptr)
        return;
    // The action is moved out before it runs, so it does not stay stored after this answer; the
    // dialog is reset only after it, because the actions read their text from the dialog's fields.
    const auto answer = std::move(dialogAnswer);
    if (result == 1 && answer)
        answer(result);
    dialog.reset();
    repaintArea(getLocalBounds()); // everything the dialog covered
}

void VexmorPanel::showSaveAs()
{
    if (!haveDisplay())
        return;
    // current is a zero-based slot index; the field shows it one-based, so index 0 appears as 1.
    const int current = surface.snapshot().slot;
    auto window = makeDialog("Save preset to slot", "Slot number (1-400) and name:", "Save");
    window->addTextEditor("slot", juce::String(current + 1));
    window->addTextEditor("name", juce::String(surface.slot(current).name));
    nameFields(*window, { { "slot", "SLOT NUMBER" }, { "name", "NAME" } });
    openDialog(std::move(window), [this, current](int)
               { saveTo(dialog->getTextEditorContents("slot"), dialog->getTextEditorContents("name"), current); });
}

void VexmorPanel::saveTo(const juce::String& slotText, const juce::String& name, int current)
{
    const int number = vx::parseSlotNumber(slotText.toStdString());
    // Numbers outside 1..numPresetSlots, such as 0 or one past the last slot, only put a message
    // on the screen.
    if (number < 1 || number > vx::numPresetSlots)
    {
        surface.show("SLOT MUST BE 1-400");
        return;
    }
    const int target = number - 1;
    // Only another slot that is already used needs a question; saving over the current slot, or
    // into an unused one, happens at once. The question's action holds the surface, target and
    // name, not the panel.
    if (target != current && surface.slot(target).used)
        surface.ask("OVERWRITE " + vx::slotNumber(target) + "? ENTER",
                    [&s = surface, target, name] { saveAndTell(s, target, name); });
    else
        saveAndTell(surface, target, name);
}

void VexmorPanel::showRename()
{
    if (!haveDisplay())
        return;
    const int current = surface.snapshot().slot;
    auto window = makeDialog("Rename preset " + juce::String(vx::slotNumber(current)),
                             "New name (up to 24 characters):", "Rename");
    window->addTextEditor("name", juce::String(surface.slot(current).name));
    nameFields(*window, { { "name", "NAME" } });
    // The name is read from the field when Rename is pressed, not when the dialog opens.
    openDialog(std::move(window), [this, current](int) { renameTo(current, dialog->getTextEditorContents("name")); });
}

void VexmorPanel::renameTo(int slot, const juce::String& name)
{
    surface.show(surface.renameSlot(slot, name.toStdString()) ? "RENAMED" : "RENAME FAILED");
}
