/*
 * Tests the editor panel's preset menu: its layout, what each chosen item id does, the typed save
 * and rename dialogs, INIT, and a callback that outlives its panel. The PresetPanel fixture opens
 * a real editor on a processor and empties every preset slot before and after each test, so saved
 * presets never carry between tests. Menus are flattened with entries() into plain Entry values so
 * positions, ids and flags can be compared. Destructive items only raise a prompt, and ENTER
 * pressed through the processor's control is what confirms them.
 */
#include "Keys.h"
#include "PresetMenu.h"
#include "PluginEditor.h"
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// An open window on a processor whose preset folder is the tests' own, emptied for each test.
struct PresetPanel : testing::Test
{
    VexmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    // Requires the editor's first child to be a VexmorPanel, because the dynamic_cast result is
    // dereferenced without a check.
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));

    PresetPanel()
    {
        // Removing each slot's user file up front means the menu shows only factory presets at the
        // start of each test.
        for (int i = 0; i < vx::PresetBank::numSlots; ++i)
            instanceOf(processor).presetBank().remove(i);
    }
    ~PresetPanel() override
    {
        // The editor, and the panel that `panel` refers to, is destroyed before the slots are
        // cleared, and `panel` must not be used after this.
        editor.reset();
        for (int i = 0; i < vx::PresetBank::numSlots; ++i)
            instanceOf(processor).presetBank().remove(i);
    }

    // message() is the last status text, while prompt() is a question that still waits for ENTER
    // and is empty when none is pending.
    const std::string& message() const { return instanceOf(processor).control().message(); }
    const std::string& prompt() const { return instanceOf(processor).control().pendingPrompt(); }
};

// A flattened copy of one menu item. sub does not own its menu and is valid only while the menu it
// was read from lives, which is why the tests keep each menu in a local.
struct Entry
{
    juce::String text;
    int id;
    bool enabled, ticked, header, separator;
    const juce::PopupMenu* sub;
};

// Reads only the top level, because MenuItemIterator does not search submenus by default, and
// keeps menu order so that indices match positions.
std::vector<Entry> entries(const juce::PopupMenu& menu)
{
    std::vector<Entry> out;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back({ item.text, item.itemID, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator,
                        item.subMenu.get() });
    }
    return out;
}

// Names of the items that open submenus, in menu order, for example the genre groups followed by
// the numbered pages.
std::vector<juce::String> submenuNames(const std::vector<Entry>& e)
{
    std::vector<juce::String> names;
    for (const auto& x : e)
        if (x.sub != nullptr)
            names.push_back(x.text);
    return names;
}

// Slot ids are 1000 plus the zero-based slot index, and labels show that index plus one. So
// TECHNO's first entry is id 1000 labelled 001, HOUSE starts at 1090 after TECHNO's 90, and the
// last page "351-400" ends at 1399.
TEST_F(PresetPanel, MenuWithAnEmptyFolderAndAfterSavingSlot5)
{
    const auto menu = panel.presetMenu(0);
    auto top = entries(menu);
    ASSERT_GE(top.size(), 9u);
    EXPECT_TRUE(top[0].header);
    EXPECT_EQ(top[0].text, "PRESET 001  " + instanceOf(processor).presetBank().name(0));
    EXPECT_EQ(top[1].id, 6);
    EXPECT_EQ(top[1].text, "INIT  (start from empty patterns)");
    EXPECT_TRUE(top[2].separator);
    EXPECT_EQ(top[3].text, "Save (overwrite 001)");
    EXPECT_EQ(top[4].text, juce::String::fromUTF8("Save to slot\xe2\x80\xa6"));
    EXPECT_EQ(top[5].text, juce::String::fromUTF8("Rename\xe2\x80\xa6"));
    EXPECT_EQ(top[6].id, 4);
    EXPECT_FALSE(top[6].enabled); // a factory slot has nothing to reset
    EXPECT_EQ(top[7].text, "Factory reset ALL 400 slots");
    EXPECT_TRUE(top[8].separator);
    EXPECT_EQ(submenuNames(top), (std::vector<juce::String> { "TECHNO", "HOUSE", "HIP HOP", "JUNGLE", "BREAKBEAT",
                                                              "ELECTRO", "UK GARAGE", "ACID", "All slots by number" }));
    const auto techno = entries(*top[9].sub);
    ASSERT_EQ(techno.size(), 90u);
    EXPECT_EQ(techno[0].id, 1000);
    EXPECT_TRUE(techno[0].ticked);
    EXPECT_EQ(techno[0].text, "001  " + instanceOf(processor).presetBank().name(0));
    EXPECT_EQ(entries(*top[10].sub)[0].id, 1090);
    const auto pages = entries(*top.back().sub);
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(pages[7].text, "351-400");
    EXPECT_EQ(entries(*pages[7].sub).back().id, 1399);

    // Saving index 4 (shown as 005) adds a USER group ahead of the genres and takes that slot out
    // of TECHNO.
    ASSERT_TRUE(instanceOf(processor).slots().saveSlot(4, "MINE"));
    const auto menu5 = panel.presetMenu(4);
    top = entries(menu5);
    EXPECT_EQ(submenuNames(top).front(), "USER");
    const auto user = entries(*top[9].sub);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].text, "005  MINE");
    EXPECT_TRUE(user[0].ticked);
    // With a user file in the slot, the factory-reset item (id 4) now has something to reset.
    EXPECT_TRUE(top[6].enabled);
    EXPECT_EQ(entries(*top[10].sub).size(), 89u); // TECHNO without slot 5
}

TEST_F(PresetPanel, MenuResults)
{
    // A slot id loads that slot whatever the current one is: 1007 loads index 7.
    panel.presetMenuResult(1000 + 7, 0);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 7);

    // Id 1 saves over the current slot passed as the second argument, here index 7.
    panel.presetMenuResult(1, 7);
    EXPECT_EQ(message(), "SAVED");
    EXPECT_TRUE(instanceOf(processor).presetBank().isUsed(7));

    panel.presetMenuResult(4, 7);
    EXPECT_EQ(prompt(), "FACTORY RESET 008? ENTER");
    EXPECT_TRUE(instanceOf(processor).presetBank().isUsed(7)); // only asked
    instanceOf(processor).control().press(vx::keys::enter, false, false);
    EXPECT_FALSE(instanceOf(processor).presetBank().isUsed(7));

    ASSERT_TRUE(instanceOf(processor).slots().saveSlot(30, "OTHER"));
    // Id 5 asks about all slots; slot 30 is saved first so that the reset has a visible effect.
    panel.presetMenuResult(5, 30);
    EXPECT_EQ(prompt(), "RESET ALL 400? ENTER");
    EXPECT_TRUE(instanceOf(processor).presetBank().isUsed(30));
    instanceOf(processor).control().press(vx::keys::enter, false, false);
    EXPECT_FALSE(instanceOf(processor).presetBank().isUsed(30));

    const auto before = instanceOf(processor).slots().slot.load();
    // Id 0 is not an action, so the current slot stays where it was.
    panel.presetMenuResult(0, 30);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), before);
}

// "RESET ALL 400? ENTER" forgotten: whatever the user does next with the machine, a later ENTER resets nothing.
TEST_F(PresetPanel, AForgottenResetIsDiscardedByWhateverComesNext)
{
    // Prepared so that the MIDI case below can run processBlock on a buffer sized for the outputs.
    processor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(processor.getTotalNumOutputChannels(), 512);
    juce::MemoryBlock state;
    // The state is captured before slots 4 and 140 are saved, and the restore case below replays
    // it.
    processor.getStateInformation(state);
    // Two user slots that a confirmed reset-all would remove, so an unwanted reset shows as a
    // missing file.
    for (const int slot : { 4, 140 })
        ASSERT_TRUE(instanceOf(processor).slots().saveSlot(slot, "MINE " + juce::String(slot)));

    const struct
    {
        const char* what;
        std::function<void()> act;
    } nexts[] = {
        { "the screen's arrow", [&] { instanceOf(processor).slots().loadSlot(9); } },
        { "the host's program change", [&] { processor.setCurrentProgram(12); } },
        { "a program change from a host thread",
          [&]
          {
              std::thread host([&] { processor.setCurrentProgram(13); });
              host.join();
          } },
        { "a MIDI program change",
          [&]
          {
              juce::MidiBuffer midi;
              midi.addEvent(juce::MidiMessage::programChange(1, 20), 0);
              processor.processBlock(buffer, midi);
              // The program change read in processBlock reaches the control state only once the
              // queued control messages are applied here.
              instanceOf(processor).applyControlMessages();
          } },
        { "the host's state restore", [&] { processor.setStateInformation(state.getData(), (int)state.getSize()); } },
        { "a slot from the menu", [&] { panel.presetMenuResult(vx::menu::firstSlot + 2, 0); } },
        { "INIT from the menu", [&] { panel.presetMenuResult(vx::menu::init, 0); } },
        { "the MIDI page opened", [&] { panel.openMidiPanel(); } },
        { "a panel key", [&] { instanceOf(processor).control().press(vx::keys::tempo, false, false); } },
    };
    for (const auto& next : nexts)
    {
        // The question is raised fresh each round. Because no round may reset anything, slots 4
        // and 140 stay saved for the next round.
        panel.presetMenuResult(vx::menu::resetAll, instanceOf(processor).slots().slot.load());
        ASSERT_EQ(prompt(), "RESET ALL 400? ENTER");
        next.act();
        EXPECT_EQ(prompt(), "") << next.what;
        EXPECT_EQ(instanceOf(processor).control().screenMessage().find("RESET"), std::string_view::npos) << next.what;
        // ENTER after the intervening action must find no pending question, so both user slots
        // must survive it.
        instanceOf(processor).control().press(vx::keys::enter, false, false);
        EXPECT_TRUE(instanceOf(processor).presetBank().isUsed(4) && instanceOf(processor).presetBank().isUsed(140))
            << next.what;
        EXPECT_NE(message(), "ALL SLOTS RESET") << next.what;
    }
    // Dismissing the menu is no command: the question still waits, and ENTER right after it still answers.
    panel.presetMenuResult(vx::menu::resetAll, 0);
    panel.presetMenuResult(vx::menu::dismissed, 0);
    instanceOf(processor).control().press(vx::keys::enter, false, false);
    // Here the reset does run, which proves that the rounds above failed only because of the
    // intervening actions.
    EXPECT_FALSE(instanceOf(processor).presetBank().isUsed(4));
    EXPECT_EQ(message(), "ALL SLOTS RESET");
}

// What the save dialog's Save button does with the typed slot and name.
TEST_F(PresetPanel, SavingToATypedSlot)
{
    // Out-of-range, non-numeric, negative and empty slot texts are refused, and the loop below
    // checks that none of them saved.
    for (const char* refused : { "0", "401", "abc", "-5", "" })
    {
        panel.saveTo(refused, "X", 0);
        EXPECT_EQ(message(), "SLOT MUST BE 1-400") << refused;
    }
    for (int i = 0; i < vx::PresetBank::numSlots; ++i)
        EXPECT_FALSE(instanceOf(processor).presetBank().isUsed(i)) << i;

    // Leading digits are read and the rest ignored, so "12abc" is slot 12, index 11, and the name
    // is stored in capitals.
    panel.saveTo("12abc", "twelve", 0);
    EXPECT_EQ(message(), "SAVED");
    EXPECT_EQ(instanceOf(processor).presetBank().name(11), "TWELVE");
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 11);

    // The current slot's own number saves at once even over its user file.
    panel.saveTo(" 12", "again", 11);
    EXPECT_EQ(prompt(), "");
    EXPECT_EQ(instanceOf(processor).presetBank().name(11), "AGAIN");

    // Another slot's user file is only overwritten after ENTER.
    panel.saveTo("12", "third", 2);
    EXPECT_EQ(prompt(), "OVERWRITE 012? ENTER");
    EXPECT_EQ(instanceOf(processor).presetBank().name(11), "AGAIN");
    instanceOf(processor).control().press(vx::keys::enter, false, false);
    EXPECT_EQ(instanceOf(processor).presetBank().name(11), "THIRD");
    EXPECT_EQ(message(), "SAVED");

    // An empty name keeps the slot's name.
    panel.saveTo("12", "", 11);
    EXPECT_EQ(instanceOf(processor).presetBank().name(11), "THIRD");
}

TEST_F(PresetPanel, RenamingSucceedsOrSaysItFailed)
{
    // Rename upper-cases the name, and a name of only spaces fails and leaves the old name in
    // place.
    panel.renameTo(3, "my groove");
    EXPECT_EQ(message(), "RENAMED");
    EXPECT_EQ(instanceOf(processor).presetBank().name(3), "MY GROOVE");
    panel.renameTo(3, "   ");
    EXPECT_EQ(message(), "RENAME FAILED");
    EXPECT_EQ(instanceOf(processor).presetBank().name(3), "MY GROOVE");
}

TEST_F(PresetPanel, InitLeavesAnEmptyMachineReadyForBassDrumSteps)
{
    instanceOf(processor).slots().loadSlot(42);
    // Loading a slot and pressing a step key leaves state that INIT must clear.
    instanceOf(processor).control().press(vx::keys::step(2), false, false); // some selection and a waiting key
    // Id 6 is INIT, as the menu's second row showed.
    panel.presetMenuResult(6, 42);

    const auto& control = instanceOf(processor).control();
    EXPECT_EQ(control.mode(), vx::Mode::stepWrite);
    EXPECT_TRUE(control.stepArmed());
    EXPECT_EQ(control.inst(), 0);
    EXPECT_EQ(control.armed(), vx::HardwareControl::none);
    EXPECT_EQ(control.selectedPattern(), 0);
    EXPECT_EQ(control.flashKey(), 0);
    EXPECT_EQ(control.flashTicks(), 8);
    EXPECT_EQ(message(), "INIT: CLICK STEPS = BASS DRUM");
    EXPECT_EQ(control.messageTicks(), 150);
    EXPECT_TRUE(instanceOf(processor).slots().initActive.load());
    EXPECT_TRUE(instanceOf(processor).slots().dirty.load());
    EXPECT_FLOAT_EQ(instanceOf(processor).parameters.getRawParameterValue("tempo")->load(), 120.0f);
    EXPECT_EQ(instanceOf(processor).sequencer().chainStart.load(), 0);
    EXPECT_EQ(instanceOf(processor).sequencer().chainEnd.load(), 0);
    for (const auto& p : instanceOf(processor).sequencer().patterns)
        for (const auto& row : p.rows)
            ASSERT_EQ(row.load(), 0u);
    // Every sound parameter except tempo and volume returns to its default, while tempo is set to
    // 120 as checked above.
    for (const auto& id : VexmorAudioProcessor::soundParamIds())
        if (id != "tempo" && id != "volume")
        {
            auto* parameter = instanceOf(processor).parameters.getParameter(id);
            EXPECT_FLOAT_EQ(parameter->getValue(), parameter->getDefaultValue()) << id;
        }

    // The first step key click enters a bass drum step at once.
    instanceOf(processor).control().press(vx::keys::step(1), false, false);
    // Row 0 of pattern 0 is the bass drum row that the INIT message promises.
    EXPECT_NE(instanceOf(processor).sequencer().patterns[0].rows[0].load(), 0u);
}

TEST_F(PresetPanel, TheMenuOfAClosedPanelDoesNothing)
{
    // The callback is taken while the panel lives and is called only after the editor is gone.
    // Neither a slot id (1009) nor INIT (6) may then touch the processor.
    auto menuDone = panel.presetMenuCallback(0);
    editor.reset();
    menuDone(1000 + 9);
    menuDone(6);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 0);
    EXPECT_FALSE(instanceOf(processor).slots().initActive.load());
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onRename);
    EXPECT_FALSE(instanceOf(processor).control().dialogs().onPresetList);
}
} // namespace
