/*
 * Tests the processor's preset bank of 400 slots: factory names and contents for slots without a
 * file, and writing, naming, renaming, loading and resetting slot files. They also cover how
 * program changes reach the host. Each test gets a PresetFolder that points the bank at an empty
 * temporary folder, and it is built before the processor so the processor's scan sees that folder.
 * Failures are forced in three ways: with FileSizeLimit, with files replaced by directories, and
 * with hand-written or broken files. ProgramListener counts the program-change notifications that
 * ProcessorAccess::notifyHostOfOwnChanges delivers.
 */
#include "FactoryPresets.h"
#include "MachineDocument.h"
#include "MachineSnapshot.h"
#include "PresetFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace
{
// Files larger than a few bytes cannot be written while it lives: a full disk, even for root.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit drops, so a write past the limit fails with an error
    // instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit and handler are saved first so the destructor can put both back.
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // the soft limit again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the low limit and the default, process-ending
        // SIGXFSZ action never hold at the same time.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved {};
    void (*previousHandler)(int) = nullptr;
};

// Counts only the change notifications that flag a program change, and ignores parameter changes.
struct ProgramListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& d) override
    {
        programChanges += d.programChanged ? 1 : 0;
    }
    int programChanges = 0;
};

// The folder is declared before the processor, so the redirection is in place when the processor
// is built and still in place when it is destroyed. The random generator has a fixed seed, so
// fillEveryField writes the same values on every run.
class PresetSlots : public testing::Test
{
protected:
    // juce::parseXML gives null for a missing or unparsable file, which lets tests assert on the
    // result.
    std::unique_ptr<juce::XmlElement> fileOf(int i)
    {
        return juce::parseXML(folder.presets().getChildFile(slotFile(i)));
    }
    // Maps a zero-based index to a one-based, three-digit file name: 41 gives "slot_042.vxp".
    static juce::String slotFile(int i) { return "slot_" + juce::String(i + 1).paddedLeft('0', 3) + ".vxp"; }

    PresetFolder folder;
    VexmorAudioProcessor p;
    std::mt19937 random { 5 };
};
} // namespace

TEST_F(PresetSlots, TheBankLivesInTheUsersApplicationDataFolder)
{
    // Slot indices are zero-based and file numbers one-based: index 399 is file 400.
    EXPECT_EQ(instanceOf(p).presetBank().folder, folder.presets());
    EXPECT_EQ(instanceOf(p).presetBank().fileFor(0), folder.presets().getChildFile("slot_001.vxp"));
    EXPECT_EQ(instanceOf(p).presetBank().fileFor(41), folder.presets().getChildFile("slot_042.vxp"));
    EXPECT_EQ(instanceOf(p).presetBank().fileFor(399), folder.presets().getChildFile("slot_400.vxp"));
}

TEST_F(PresetSlots, AnEmptyFolderPlaysTheFactoryPresets)
{
    EXPECT_EQ(instanceOf(p).presetBank().name(0), "HANGAR 4AM");
    EXPECT_EQ(instanceOf(p).presetBank().name(399), vx::factoryPresets[399].name);
    // Indices outside 0 to 399 name the "INIT" preset instead of failing.
    EXPECT_EQ(instanceOf(p).presetBank().name(-1), "INIT");
    EXPECT_EQ(instanceOf(p).presetBank().name(400), "INIT");
    EXPECT_EQ(p.getProgramName(0), "001 HANGAR 4AM");
    EXPECT_EQ(p.getProgramName(399), "400 " + juce::String(vx::factoryPresets[399].name));
    // The program name is the one-based number, padded to three digits, followed by the slot name,
    // so index 400 reads "401 INIT".
    EXPECT_EQ(p.getProgramName(400), "401 INIT");

    fillEveryField(p, random);
    instanceOf(p).slots().loadSlot(0);
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(0)));
    // Loading a factory slot reads nothing from disk and creates no folder.
    EXPECT_FALSE(folder.presets().exists());
}

TEST_F(PresetSlots, SavingWritesTheSlotFileUnderATrimmedCutUpperCaseName)
{
    fillEveryField(p, random);
    // The name is trimmed, cut and upper-cased, and the spaces at both ends are dropped.
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(4, "  my very long preset name that goes on  "));

    const auto file = folder.presets().getChildFile("slot_005.vxp");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.loadFileAsString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const auto preset = fileOf(4);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->getTagName(), "VexmorPreset");
    EXPECT_EQ(preset->getIntAttribute("version"), 1);
    // The slot attribute is one-based: index 4 is stored as 5.
    EXPECT_EQ(preset->getIntAttribute("slot"), 5);
    EXPECT_EQ(preset->getStringAttribute("name"), "MY VERY LONG PRESET NAME");
    ASSERT_EQ(preset->getNumChildElements(), 1);
    // The single child must equal the XML of the live parts, so the file holds exactly the saved
    // machine.
    EXPECT_TRUE(preset->getChildElement(0)->isEquivalentTo(vx::machineToXml(instanceOf(p).parts()).get(), false));

    EXPECT_EQ(instanceOf(p).presetBank().name(4), "MY VERY LONG PRESET NAME");
    EXPECT_EQ(p.getProgramName(4), "005 MY VERY LONG PRESET NAME");
    EXPECT_TRUE(instanceOf(p).presetBank().isUsed(4));
    // A successful save makes the saved slot current and clears the edited flag.
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 4);
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());

    // A later instance finds the slot by scanning, and loading it brings the machine back.
    VexmorAudioProcessor later;
    EXPECT_EQ(instanceOf(later).presetBank().name(4), "MY VERY LONG PRESET NAME");
    // Carry and recallOut are set so that the MIDI settings and outputs come back too and the
    // whole machine content compares equal.
    instanceOf(later).midiSettings().carry.store(true);
    instanceOf(later).midiSettings().recallOut.store(true);
    instanceOf(later).slots().loadSlot(4);
    EXPECT_TRUE(sameLines(machineContent(later), machineContent(p)));
}

TEST_F(PresetSlots, SavingWithoutANameKeepsTheSlotsName)
{
    // An empty name keeps whatever the slot is already called: first the factory name, later
    // "MINE".
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(4, ""));
    EXPECT_EQ(instanceOf(p).presetBank().name(4), vx::factoryPresets[4].name);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(4, "mine"));
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(4, ""));
    EXPECT_EQ(instanceOf(p).presetBank().name(4), "MINE");
    // Out-of-range slots fail without touching the current slot.
    EXPECT_FALSE(instanceOf(p).slots().saveSlot(400, "X"));
    EXPECT_FALSE(instanceOf(p).slots().saveSlot(-1, ""));
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 4);
}

TEST_F(PresetSlots, AFailedSaveLeavesTheOldFileTheNameTheSlotAndTheEditedFlag)
{
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(7, "old one"));
    const auto file = folder.presets().getChildFile(slotFile(7));
    const auto before = file.loadFileAsString();
    instanceOf(p).slots().loadSlot(2);
    instanceOf(p).slots().dirty.store(true);
    // Pending notifications are drained before the listener is added, so only changes from the
    // failed save could be counted.
    ProcessorAccess::notifyHostOfOwnChanges(p);
    ProgramListener listener;
    p.addListener(&listener);

    {
        // 512 bytes is far below the document's size, so writing the slot file must fail.
        const FileSizeLimit full(512); // the document is about 16 KB
        EXPECT_FALSE(instanceOf(p).slots().saveSlot(7, "new one"));
    }
    ProcessorAccess::notifyHostOfOwnChanges(p);
    EXPECT_EQ(file.loadFileAsString(), before);
    // A count of one also shows that no partial or temporary file is left beside the slot file.
    EXPECT_EQ(folder.presets().getNumberOfChildFiles(juce::File::findFiles), 1);
    EXPECT_EQ(instanceOf(p).presetBank().name(7), "OLD ONE");
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 2);
    EXPECT_TRUE(instanceOf(p).slots().dirty.load());
    // A failed save announces no program change.
    EXPECT_EQ(listener.programChanges, 0);

    // A folder that cannot be created: its place is taken by a file.
    folder.presets().deleteRecursively();
    // juce::File::create makes an empty file, so the presets path is a file and the bank cannot
    // make its folder there.
    ASSERT_TRUE(folder.presets().create());
    EXPECT_FALSE(instanceOf(p).slots().saveSlot(9, "nowhere"));
    EXPECT_FALSE(instanceOf(p).presetBank().isUsed(9));
    EXPECT_EQ(instanceOf(p).presetBank().name(9), vx::factoryPresets[9].name);
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 2);
    EXPECT_TRUE(instanceOf(p).slots().dirty.load());
    p.removeListener(&listener);
}

TEST_F(PresetSlots, LoadingClampsTheSlotReadsTheFileEachTimeAndTellsTheHost)
{
    ProgramListener listener;
    p.addListener(&listener);
    instanceOf(p).slots().initActive.store(true);
    instanceOf(p).slots().dirty.store(true);
    // Loading clamps the index, so 400 loads slot 399. It also clears both the edited and the init
    // flags.
    instanceOf(p).slots().loadSlot(400);
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 399);
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(399)));
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());
    EXPECT_FALSE(instanceOf(p).slots().initActive.load());
    instanceOf(p).slots().loadSlot(-1);
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 0);
    ProcessorAccess::notifyHostOfOwnChanges(p);
    // The two loads before this notification reach the host as one program change.
    EXPECT_EQ(listener.programChanges, 1);

    setPlainValue(p, "bd_tune", 7.0f);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(3, "disk"));
    ProcessorAccess::notifyHostOfOwnChanges(p);
    // A successful save is announced as a program change too.
    EXPECT_EQ(listener.programChanges, 2);
    // Another program edits the file; the next load reads it afresh.
    auto preset = fileOf(3);
    // Rewrites bd_tune inside the file's MACHINE element, as an outside editor would.
    for (auto* param : preset->getChildByName("MACHINE")->getChildWithTagNameIterator("PARAM"))
        if (param->getStringAttribute("id") == "bd_tune")
            param->setAttribute("value", -9.0);
    ASSERT_TRUE(preset->writeTo(folder.presets().getChildFile(slotFile(3))));
    instanceOf(p).slots().loadSlot(3);
    // The load sees -9, not the 7 that was saved, so loading reads the file each time.
    EXPECT_EQ(plainValue(p, "bd_tune"), -9.0f);
    p.removeListener(&listener);
}

TEST_F(PresetSlots, PresetsRecallMidiAndOutputsOnlyWhenAskedTo)
{
    fillEveryField(p, random);
    setPlainValue(p, "out_3", 1.0f);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(10, "full"));

    const struct
    {
        bool carry, recallOut;
    } cases[] = { { false, false }, { true, false }, { false, true }, { true, true } };
    for (const auto& c : cases)
    {
        VexmorAudioProcessor q;
        // These values differ from the saved ones, so the checks show whether loading replaced
        // them.
        instanceOf(q).midiSettings().setRx(1);
        instanceOf(q).sequencer().sync.store(vx::Sequencer::syncDaw);
        instanceOf(q).panel().intTempo = 140.0f;
        instanceOf(q).midiSettings().carry.store(c.carry);
        instanceOf(q).midiSettings().recallOut.store(c.recallOut);
        instanceOf(q).slots().loadSlot(10);
        const auto what = testing::Message() << "carry " << c.carry << ", recallOut " << c.recallOut;
        // With carry on, the MIDI receive setting, sync mode and internal tempo take the values p
        // held when it saved. With carry off, the values set on q above stay.
        EXPECT_EQ(instanceOf(q).midiSettings().rx.load(), c.carry ? 5 : 1) << what;
        EXPECT_EQ(instanceOf(q).sequencer().sync.load(), c.carry ? 2 : 1) << what;
        EXPECT_EQ(instanceOf(q).panel().intTempo, c.carry ? 97.3f : 140.0f) << what;
        // q starts with out_3 at 0, so it only reads 1 when recallOut takes the saved routing.
        EXPECT_EQ(plainValue(q, "out_3"), c.recallOut ? 1.0f : 0.0f) << what;
        // Patterns and the sound parameters (here ch_decay) are recalled whatever the switches
        // say.
        EXPECT_TRUE(sameLines(patternMemory(q), patternMemory(p))) << what;
        EXPECT_EQ(plainValue(q, "ch_decay"), plainValue(p, "ch_decay")) << what;
    }
}

TEST_F(PresetSlots, UnreadableFilesPlayTheFactoryPresetButKeepTheirSlot)
{
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(2, "broken soon"));
    // Truncated XML cannot be parsed.
    folder.presets().getChildFile(slotFile(2)).replaceWithText("<VexmorPreset name=\"X\"><MACHINE");
    fillEveryField(p, random);
    instanceOf(p).slots().loadSlot(2);
    // An unparsable file plays the factory content of its slot. The slot stays used under the name
    // recorded when it was saved.
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(2)));
    EXPECT_TRUE(instanceOf(p).presetBank().isUsed(2));
    EXPECT_EQ(instanceOf(p).presetBank().name(2), "BROKEN SOON");

    // A preset without a machine keeps the live one.
    folder.presets().getChildFile(slotFile(6)).replaceWithText("<VexmorPreset name=\"EMPTY\"/>");
    // q is built after the file is written, so its scan finds slot 6.
    VexmorAudioProcessor q;
    fillEveryField(q, random);
    const std::string live = machineContent(q);
    instanceOf(q).slots().dirty.store(true);
    instanceOf(q).slots().loadSlot(6);
    EXPECT_TRUE(sameLines(machineContent(q), live));
    EXPECT_EQ(instanceOf(q).slots().slot.load(), 6);
    // Even a load that keeps the live machine makes the slot current and clears the edited flag.
    EXPECT_FALSE(instanceOf(q).slots().dirty.load());
}

TEST_F(PresetSlots, ScanningTakesEveryParsableFileWhateverItsRoot)
{
    const auto dir = folder.presets();
    ASSERT_TRUE(dir.createDirectory());
    dir.getChildFile(slotFile(0)).replaceWithText("<Other name=\"from another root\"/>");
    dir.getChildFile(slotFile(1)).replaceWithText("<VexmorPreset/>");
    dir.getChildFile(slotFile(2)).replaceWithText("not xml at all");
    dir.getChildFile(slotFile(3)).createDirectory();
    // Names without three digits, or with numbers beyond 400, belong to no slot and are ignored.
    dir.getChildFile("slot_1.vxp").replaceWithText("<VexmorPreset name=\"WRONG NAME\"/>");
    dir.getChildFile("slot_401.vxp").replaceWithText("<VexmorPreset name=\"BEYOND\"/>");

    VexmorAudioProcessor q;
    EXPECT_TRUE(instanceOf(q).presetBank().isUsed(0));
    EXPECT_EQ(instanceOf(q).presetBank().name(0), "from another root"); // as stored, not trimmed or cut
    EXPECT_TRUE(instanceOf(q).presetBank().isUsed(1));
    // A parsable root without a name attribute counts as used, with an empty name.
    EXPECT_EQ(instanceOf(q).presetBank().name(1), "");
    EXPECT_FALSE(instanceOf(q).presetBank().isUsed(2));
    EXPECT_EQ(instanceOf(q).presetBank().name(2), vx::factoryPresets[2].name);
    // A directory named like a slot file does not count as used.
    EXPECT_FALSE(instanceOf(q).presetBank().isUsed(3));
    int used = 0;
    for (int i = 0; i < 400; ++i)
        used += instanceOf(q).presetBank().isUsed(i) ? 1 : 0;
    // Only the files for slots 0 and 1 count.
    EXPECT_EQ(used, 2);
}

TEST_F(PresetSlots, RenamingAFactorySlotStoresItsFactoryContentAndLeavesTheLiveMachine)
{
    // Blank names are refused, and nothing is written, not even the folder.
    EXPECT_FALSE(instanceOf(p).slots().renameSlot(4, "   "));
    EXPECT_FALSE(instanceOf(p).slots().renameSlot(4, ""));
    EXPECT_FALSE(folder.presets().exists());

    fillEveryField(p, random);
    const std::string live = machineSnapshot(p);
    ASSERT_TRUE(instanceOf(p).slots().renameSlot(4, "renamed factory"));
    // Renaming a factory slot writes that slot's factory content and leaves the live machine
    // alone.
    EXPECT_TRUE(sameLines(machineSnapshot(p), live));
    EXPECT_EQ(instanceOf(p).presetBank().name(4), "RENAMED FACTORY");

    // The file holds factory row 5's patterns and sounds.
    VexmorAudioProcessor stored;
    vx::machineFromXml(instanceOf(stored).parts(), *fileOf(4)->getChildByName("MACHINE"), true, -1);
    EXPECT_TRUE(sameLines(factoryPart(stored), factoryPartOf(4)));
}

TEST_F(PresetSlots, RenamingAUsedSlotChangesOnlyItsName)
{
    fillEveryField(p, random);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(4, "first"));
    const auto machineBefore = fileOf(4)->getChildByName("MACHINE")->toString();
    // The host's changeProgramName goes through the same renaming, including the upper-casing.
    p.changeProgramName(4, "again");
    EXPECT_EQ(instanceOf(p).presetBank().name(4), "AGAIN");
    // The machine stored in the file stays byte for byte the same; only the name changes.
    EXPECT_EQ(fileOf(4)->getChildByName("MACHINE")->toString(), machineBefore);

    // Without a machine in the file there is nothing to rename.
    folder.presets().getChildFile(slotFile(4)).replaceWithText("<VexmorPreset name=\"AGAIN\"/>");
    // A parsable file without MACHINE cannot be renamed, and its name stays.
    EXPECT_FALSE(instanceOf(p).slots().renameSlot(4, "third"));
    EXPECT_EQ(instanceOf(p).presetBank().name(4), "AGAIN");

    // An unreadable file is replaced by the factory content under the new name.
    folder.presets().getChildFile(slotFile(4)).replaceWithText("garbage");
    // An unparsable file counts as a factory slot, so renaming rewrites it with factory content.
    ASSERT_TRUE(instanceOf(p).slots().renameSlot(4, "fixed"));
    VexmorAudioProcessor stored;
    vx::machineFromXml(instanceOf(stored).parts(), *fileOf(4)->getChildByName("MACHINE"), true, -1);
    EXPECT_TRUE(sameLines(factoryPart(stored), factoryPartOf(4)));
    EXPECT_EQ(instanceOf(p).presetBank().name(4), "FIXED");
}

TEST_F(PresetSlots, ResettingTheCurrentSlotBringsTheFactoryPresetBack)
{
    fillEveryField(p, random);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(12, "user"));
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(13, "other"));
    instanceOf(p).slots().loadSlot(12);
    instanceOf(p).slots().dirty.store(true);

    // Resetting the current slot deletes its file and reloads the factory content. It also clears
    // the edited flag and shows the message for 60 ticks.
    instanceOf(p).slots().factoryResetSlot(12);
    EXPECT_FALSE(folder.presets().getChildFile(slotFile(12)).exists());
    EXPECT_FALSE(instanceOf(p).presetBank().isUsed(12));
    EXPECT_EQ(instanceOf(p).presetBank().name(12), vx::factoryPresets[12].name);
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(12)));
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());
    EXPECT_EQ(instanceOf(p).control().message(), "FACTORY SOUND RESTORED");
    EXPECT_EQ(instanceOf(p).control().messageTicks(), 60);

    // Another slot's reset leaves the live machine; a factory slot's reset changes nothing but says so.
    instanceOf(p).slots().dirty.store(true);
    const std::string live = machineContent(p);
    // Resetting a slot that is not current deletes its file but leaves the live machine and the
    // edited flag.
    instanceOf(p).slots().factoryResetSlot(13);
    EXPECT_FALSE(instanceOf(p).presetBank().isUsed(13));
    EXPECT_TRUE(sameLines(machineContent(p), live));
    EXPECT_TRUE(instanceOf(p).slots().dirty.load());
    // The message is cleared first, so the next check proves that the reset of a factory slot
    // showed it again.
    instanceOf(p).control().show("", 0);
    instanceOf(p).slots().factoryResetSlot(200);
    EXPECT_EQ(instanceOf(p).control().message(), "FACTORY SOUND RESTORED");
}

TEST_F(PresetSlots, AResetThatCannotDeleteTheFileSaysSoAndChangesNothing)
{
    fillEveryField(p, random);
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(12, "stuck"));
    ASSERT_TRUE(instanceOf(p).slots().saveSlot(14, "goes"));
    // The slot's file turns into a folder with something in it, which deleting a file cannot remove.
    const auto stuck = folder.presets().getChildFile(slotFile(12));
    // The file is replaced by a directory that is not empty, which deleting a file cannot remove.
    ASSERT_TRUE(stuck.deleteFile());
    ASSERT_TRUE(stuck.getChildFile("inside").create());
    instanceOf(p).slots().loadSlot(12); // the folder does not parse: factory content, but the slot stays used
    setPlainValue(p, "bd_tune", 11.0f);
    instanceOf(p).slots().dirty.store(true);
    const std::string live = machineContent(p);

    // The failed reset keeps everything: the used flag, the name, the live machine and the edited
    // flag.
    instanceOf(p).slots().factoryResetSlot(12);
    EXPECT_EQ(instanceOf(p).control().message(), "RESET FAILED");
    EXPECT_TRUE(instanceOf(p).presetBank().isUsed(12));
    EXPECT_EQ(instanceOf(p).presetBank().name(12), "STUCK");
    EXPECT_TRUE(sameLines(machineContent(p), live));
    EXPECT_TRUE(instanceOf(p).slots().dirty.load());

    // A reset of all slots still deletes the files it can, here slot 14's, but reports failure.
    instanceOf(p).slots().factoryResetAll();
    EXPECT_EQ(instanceOf(p).control().message(), "RESET FAILED");
    EXPECT_TRUE(instanceOf(p).presetBank().isUsed(12));
    EXPECT_FALSE(instanceOf(p).presetBank().isUsed(14));
    EXPECT_FALSE(folder.presets().getChildFile(slotFile(14)).exists());
}

TEST_F(PresetSlots, ResettingAllSlotsRemovesEveryFileAndReloadsTheCurrentSlot)
{
    for (int i : { 0, 5, 399 })
        ASSERT_TRUE(instanceOf(p).slots().saveSlot(i, "user " + juce::String(i)));
    fillEveryField(p, random);
    // The slot index is stored directly, without a load, to show that a full reset reloads
    // whatever slot is current.
    instanceOf(p).slots().slot.store(5);
    instanceOf(p).slots().dirty.store(true);
    instanceOf(p).slots().factoryResetAll();
    for (int i : { 0, 5, 399 })
    {
        EXPECT_FALSE(instanceOf(p).presetBank().isUsed(i));
        EXPECT_EQ(instanceOf(p).presetBank().name(i), vx::factoryPresets[static_cast<std::size_t>(i)].name);
    }
    EXPECT_EQ(folder.presets().getNumberOfChildFiles(juce::File::findFiles), 0);
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 5);
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());
    EXPECT_EQ(instanceOf(p).control().message(), "ALL SLOTS RESET");
}

TEST_F(PresetSlots, TheHostsProgramCallsAreTheSlotOperations)
{
    // A host calling from a thread of its own is not told later of the program it chose, not even with the plug-in's
    // own changes; on the message thread the host hears of it at once.
    ProcessorAccess::notifyHostOfOwnChanges(p);
    ProgramListener listener;
    p.addListener(&listener);
    // setCurrentProgram called from a thread other than the test's thread is not reported, not
    // even at the next notification.
    std::thread host([this] { p.setCurrentProgram(7); });
    host.join();
    EXPECT_EQ(p.getCurrentProgram(), 7);
    ProcessorAccess::notifyHostOfOwnChanges(p);
    EXPECT_EQ(listener.programChanges, 0);
    // Called from the test's thread, the change reaches the listener at once, without a notify
    // call.
    p.setCurrentProgram(8);
    EXPECT_EQ(listener.programChanges, 1);
    p.removeListener(&listener);

    // The host's program number is clamped like a slot index: -5 gives 0 and 1000 gives 399.
    p.setCurrentProgram(-5);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    p.setCurrentProgram(1000);
    EXPECT_EQ(p.getCurrentProgram(), 399);
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(399)));
    p.changeProgramName(3, "host named");
    EXPECT_EQ(p.getProgramName(3), "004 HOST NAMED");
    // Renaming another slot does not change the current program.
    EXPECT_EQ(p.getCurrentProgram(), 399);
}

TEST_F(PresetSlots, ABurstOfTheMachinesOwnProgramChangesReachesTheHostOnce)
{
    // MIDI program changes from several blocks and a slot chosen on the panel, all within one tick of the timer.
    ProcessorAccess::notifyHostOfOwnChanges(p);
    ProgramListener listener;
    p.addListener(&listener);
    for (int program : { 4, 9, 12 })
        ASSERT_TRUE(instanceOf(p).machine().pushCtl({ vx::Ctl::Kind::Program, program, 0 }));
    instanceOf(p).applyControlMessages();
    instanceOf(p).slots().loadSlot(20);
    EXPECT_EQ(listener.programChanges, 0);
    ProcessorAccess::notifyHostOfOwnChanges(p);
    // Three loads from MIDI and one from the panel become a single program change.
    EXPECT_EQ(listener.programChanges, 1);
    EXPECT_EQ(p.getCurrentProgram(), 20);
    ProcessorAccess::notifyHostOfOwnChanges(p);
    // Nothing is pending any more, so a second notification adds nothing.
    EXPECT_EQ(listener.programChanges, 1);
    p.removeListener(&listener);
}

TEST_F(PresetSlots, MidiProgramChangesLoadSlotsAndLearnedNotesShowOnTheScreen)
{
    ASSERT_TRUE(instanceOf(p).machine().pushCtl({ vx::Ctl::Kind::Program, 4, 0 }));
    ASSERT_TRUE(instanceOf(p).machine().pushCtl({ vx::Ctl::Kind::Learn, 60, 3 }));
    instanceOf(p).applyControlMessages();
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 4);
    EXPECT_TRUE(sameLines(factoryPart(p), factoryPartOf(4)));
    EXPECT_EQ(instanceOf(p).midiSettings().notes[3].load(), 60);
    // A learned note shows the sound's name and the note number for 60 ticks.
    EXPECT_EQ(instanceOf(p).control().message(), "Mid Tom = NOTE 60");
    EXPECT_EQ(instanceOf(p).control().messageTicks(), 60);

    ASSERT_TRUE(instanceOf(p).machine().pushCtl({ vx::Ctl::Kind::Learn, 36, 0 }));
    ASSERT_TRUE(instanceOf(p).machine().pushCtl({ vx::Ctl::Kind::Program, 127, 0 }));
    instanceOf(p).applyControlMessages();
    // The program change after the learn keeps the learn message on screen.
    EXPECT_EQ(instanceOf(p).control().message(), "Bass Drum = NOTE 36");
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 127);
}
