/*
 * Saves and restores the processor's session state and checks what comes back: the whole machine,
 * the root attributes with their clamping and defaults, the panel's mode and selections, and
 * blocks that must be refused without changing anything. Each test uses a source and a target
 * instance, a preset folder and a fixed seed, so the filled fields repeat from run to run.
 * stateWith builds blocks by hand around the source's machine XML. fillSource fills every field,
 * then sets the sequencer flags to match the saved panel. The last tests check what a host thread
 * restores at once and what waits for the message thread's hand-over.
 */
#include "FactoryContent.h"
#include "Keys.h"
#include "MachineDocument.h"
#include "MachineSnapshot.h"
#include "PresetFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class SessionState : public testing::Test
{
protected:
    // A state whose root has the given attributes (XML attribute text) and, optionally, the source's machine.
    juce::MemoryBlock stateWith(const juce::String& attributes, bool withMachine = true,
                                const juce::String& tag = "VexmorState")
    {
        // The attributes are pasted in as raw text, so a test can write values that no normal save
        // would produce.
        juce::String text = "<" + tag + " " + attributes + ">";
        if (withMachine)
            text << vx::machineToXml(instanceOf(source).parts())
                        ->toString(juce::XmlElement::TextFormat().withoutHeader().singleLine());
        return blockOf(text + "</" + tag + ">");
    }

    // Puts the sequencer's mode flags where the panel's saved fields say they are.
    void fillSource()
    {
        fillEveryField(source, random);
        // fillEveryField sets these flags at random, but a restore derives them from the saved
        // mode and track. They are set here to what the saved panel implies; otherwise the round
        // trip could not match.
        instanceOf(source).sequencer().trackMode.store(true);
        instanceOf(source).sequencer().tapWrite.store(false);
        // The same formula a restore uses: bank times tracksPerBank plus track.
        instanceOf(source).sequencer().currentTrack.store(instanceOf(source).control().bank() * vx::tracksPerBank +
                                                          instanceOf(source).control().track());
    }

    PresetFolder folder;
    VexmorAudioProcessor source;
    VexmorAudioProcessor target;
    std::mt19937 random { 77 };
};
} // namespace

TEST_F(SessionState, SavedAndRestoredIntoAFreshInstanceEverythingComesBack)
{
    fillSource();
    restore(target, stateOf(source));
    EXPECT_TRUE(sameLines(machineSnapshot(target), machineSnapshot(source)));
    // And again: the restored instance saves the same block.
    EXPECT_EQ(stateOf(target), stateOf(source));
}

TEST_F(SessionState, TheBlockIsTheFrameworksBinaryXmlAroundTheRootAndTheMachine)
{
    fillSource();
    const auto block = stateOf(source);
    // Decoding with the framework's own reader shows the block is just its binary wrapper around
    // the XML.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "VexmorState");
    const char* attributes[] = {
        "stateVersion", "slot", "dirty", "editorScale", "mode", "track", "inst", "tempoDisplay"
    };
    // These values follow from the fixed seed in fillSource, so any change in how fields are
    // filled changes them.
    const char* values[] = { "1", "287", "1", "133", "4", "2", "11", "0" };
    // Exactly these eight attributes in this order, and exactly one child, which must equal the
    // source's machine XML.
    ASSERT_EQ(xml->getNumAttributes(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(xml->getAttributeName(i), attributes[i]);
        EXPECT_EQ(xml->getAttributeValue(i), values[i]) << attributes[i];
    }
    ASSERT_EQ(xml->getNumChildElements(), 1);
    EXPECT_TRUE(xml->getChildElement(0)->isEquivalentTo(vx::machineToXml(instanceOf(source).parts()).get(), false));
}

TEST_F(SessionState, TheRootTagIsComparedWithoutRegardToCase)
{
    // No machine is included, so only the slot changes, and the mixed-case tag is still accepted.
    restore(target, stateWith("slot=\"9\"", false, "vexmorSTATE"));
    EXPECT_EQ(instanceOf(target).slots().slot.load(), 9);
}

TEST_F(SessionState, BlocksThatAreNotAStateChangeNothing)
{
    // The target is filled first, so any partial restore would show up as a changed snapshot.
    fillEveryField(target, random);
    const std::string before = machineSnapshot(target);
    const auto good = stateWith("slot=\"9\" dirty=\"0\"");
    const juce::String deep =
        juce::String::repeatedString("<A>", 100000) + juce::String::repeatedString("</A>", 100000);

    std::vector<std::pair<const char*, juce::MemoryBlock>> blocks {
        { "empty", {} },
        { "header only", juce::MemoryBlock(good.getData(), 8) },
        { "another magic",
          [&]
          {
              auto b = good;
              // Flipping the lowest bit of the first byte breaks the magic number.
              static_cast<char*>(b.getData())[0] ^= 1;
              return b;
          }() },
        { "text length 0",
          [&]
          {
              auto b = good;
              // Zeroing bytes 4 to 7 sets the recorded text length to zero.
              std::memset(static_cast<char*>(b.getData()) + 4, 0, 4);
              return b;
          }() },
        { "not XML", blockOf("slot=9") },
        { "another root", stateWith("slot=\"9\"", true, "VexmorStateX") },
        { "a preset file", stateWith("slot=\"9\"", true, "VexmorPreset") },
        { "nested too deep", blockOf("<VexmorState slot=\"9\">" + deep + "</VexmorState>") },
        { "a document type", blockOf("<!DOCTYPE VexmorState [<!ENTITY a \"9\">]><VexmorState slot=\"&a;\"/>") },
    };
    for (const auto& [what, block] : blocks)
    {
        target.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        EXPECT_TRUE(sameLines(machineSnapshot(target), before)) << what;
    }
    // A null pointer with a nonzero size must also leave the target unchanged.
    target.setStateInformation(nullptr, 100);
    EXPECT_TRUE(sameLines(machineSnapshot(target), before));
}

TEST_F(SessionState, RootAttributesAreClampedOrTakeTheirDefaults)
{
    const struct
    {
        const char* attributes;
        int slot;
        bool dirty;
        int editorScale;
    } cases[] = {
        { "", 0, false, 75 },
        { "slot=\"399\" dirty=\"1\" editorScale=\"150\"", 399, true, 150 },
        { "slot=\"400\" editorScale=\"20\"", 399, false, 40 },
        { "slot=\"-3\" editorScale=\"500\"", 0, false, 150 },
        { "slot=\"99999999999999\" editorScale=\"x\"", 399, false, 40 },
    };
    // Missing attributes give slot 0, not dirty, and scale 75. Out-of-range values clamp to 0..399
    // and 40..150. Non-numeric "x" ends up at 40, the scale's lower bound, and a 14-digit slot
    // clamps to 399.
    for (const auto& c : cases)
    {
        // Each case starts from slot 123 with dirty set, so a missing attribute shows as a reset
        // to its default rather than a leftover value.
        instanceOf(target).slots().slot.store(123);
        instanceOf(target).slots().dirty.store(true);
        restore(target, stateWith(c.attributes, false));
        EXPECT_EQ(instanceOf(target).slots().slot.load(), c.slot) << c.attributes;
        EXPECT_EQ(instanceOf(target).slots().dirty.load(), c.dirty) << c.attributes;
        EXPECT_EQ(instanceOf(target).session().editorScale.load(), c.editorScale) << c.attributes;
    }
}

TEST_F(SessionState, ModeGoesStraightIntoThePanelAndSetsTheSequencersFlags)
{
    const struct
    {
        const char* mode;
        vx::Mode stored;
        bool trackMode, tapWrite;
    } cases[] = {
        { "3", vx::Mode::trkPlay, true, false },    { "2", vx::Mode::tapWrite, false, true },
        { "9", vx::Mode::trkWrite, true, false },   { "-1", vx::Mode::ptnPlay, false, false },
        { "1", vx::Mode::stepWrite, false, false }, { nullptr, vx::Mode::ptnPlay, false, false },
    };
    for (const auto& c : cases)
    {
        // Step keys armed by picking an instrument in STEP WRITE, and "12" typed with SHIFT and step keys 1, 2.
        auto& control = instanceOf(target).control();
        control.setMode(vx::Mode::stepWrite);
        control.press(vx::keys::instrumentSelect, false, false);
        control.press(vx::keys::step(3), false, false);
        control.press(vx::keys::step(1), true, false);
        control.press(vx::keys::step(2), true, false);
        // A null mode writes no attribute at all and gives ptnPlay. "9" clamps up to trkWrite and
        // "-1" down to ptnPlay. trackMode is set only for the two track modes, and tapWrite only
        // for tapWrite.
        restore(target, stateWith(c.mode != nullptr ? "mode=\"" + juce::String(c.mode) + "\"" : juce::String(), false));
        EXPECT_EQ(instanceOf(target).control().mode(), c.stored) << c.mode;
        EXPECT_EQ(instanceOf(target).sequencer().trackMode.load(), c.trackMode) << c.mode;
        EXPECT_EQ(instanceOf(target).sequencer().tapWrite.load(), c.tapWrite) << c.mode;
        // setMode would have disarmed the step keys and dropped the typed digits.
        EXPECT_TRUE(instanceOf(target).control().stepArmed());
        EXPECT_EQ(instanceOf(target).control().numberEntry(), "12");
    }
}

TEST_F(SessionState, PanelSelectionsAreClamped)
{
    // track 7 clamps to 3 and inst -2 to 0. tempoDisplay 0 turns the display off.
    restore(target, stateWith("track=\"7\" inst=\"-2\" tempoDisplay=\"0\"", false));
    EXPECT_EQ(instanceOf(target).control().track(), 3);
    EXPECT_EQ(instanceOf(target).control().inst(), 0);
    EXPECT_FALSE(instanceOf(target).control().tempoDisplay());
    // A second restore without track or tempoDisplay resets them to 0 and on, while inst 12 clamps
    // to 11.
    restore(target, stateWith("inst=\"12\"", false));
    EXPECT_EQ(instanceOf(target).control().track(), 0);
    EXPECT_EQ(instanceOf(target).control().inst(), 11);
    EXPECT_TRUE(instanceOf(target).control().tempoDisplay());
}

TEST_F(SessionState, TheCurrentTrackIsTheChainStartsBankAndTheSavedTrack)
{
    // The chain starts and ends at pattern 60. With the machine included, the bank comes from the
    // chain start and is expected to be 1 here, so currentTrack is 1 * 4 + 2 = 6. Mode 3 is
    // trkPlay.
    instanceOf(source).sequencer().chainStart.store(60);
    instanceOf(source).sequencer().chainEnd.store(60);
    restore(target, stateWith("track=\"2\" mode=\"3\""));
    EXPECT_EQ(instanceOf(target).control().bank(), 1);
    EXPECT_EQ(instanceOf(target).sequencer().currentTrack.load(), 6);
}

TEST_F(SessionState, WithoutAMachineOnlyTheRootsFieldsAreRestored)
{
    fillEveryField(target, random);
    // Taken before the restore, since the machine content must survive a state that has no MACHINE
    // element.
    const std::string machine = machineContent(target);
    restore(target, stateWith("slot=\"12\" dirty=\"1\" editorScale=\"90\" mode=\"1\" track=\"1\" inst=\"4\"", false));
    EXPECT_TRUE(sameLines(machineContent(target), machine));
    EXPECT_EQ(instanceOf(target).slots().slot.load(), 12);
    EXPECT_TRUE(instanceOf(target).slots().dirty.load());
    EXPECT_EQ(instanceOf(target).session().editorScale.load(), 90);
    EXPECT_EQ(instanceOf(target).control().mode(), vx::Mode::stepWrite);
    EXPECT_EQ(instanceOf(target).control().track(), 1);
    EXPECT_EQ(instanceOf(target).control().inst(), 4);
    // The bank is the panel's own when no machine moved it.
    EXPECT_EQ(instanceOf(target).sequencer().currentTrack.load(), instanceOf(target).control().bank() * 4 + 1);
}

TEST_F(SessionState, RestoringNeitherLoadsTheSlotNorTellsTheHostAboutAProgram)
{
    // Slot 5 holds other content on disk; the state says the machine is slot 5 with unsaved edits.
    vx::loadFactoryContent(instanceOf(target).parts(), -1);
    // The blank machine is saved as slot 5 "ON DISK". The source then claims slot 5 with unsaved
    // edits, so loading the slot during the restore would produce the wrong machine.
    ASSERT_TRUE(instanceOf(target).slots().saveSlot(5, "ON DISK"));
    fillSource();
    instanceOf(source).slots().slot.store(5);
    instanceOf(source).slots().dirty.store(true);

    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& d) override
        {
            // Counts only notifications flagged as a program change.
            programChanges += d.programChanged ? 1 : 0;
        }
        int programChanges = 0;
    } listener;
    target.addListener(&listener);
    restore(target, stateOf(source));
    target.removeListener(&listener);

    EXPECT_TRUE(sameLines(machineSnapshot(target), machineSnapshot(source)));
    EXPECT_EQ(listener.programChanges, 0);
}

TEST_F(SessionState, AMidiProgramChangeStillWaitingIsNotAppliedOverTheRestoredState)
{
    fillSource();
    // A program change queued before the restore must be dropped by it, so the applied state stays
    // the source's.
    ASSERT_TRUE(instanceOf(target).machine().pushCtl({ vx::Ctl::Kind::Program, 9, 0 }));
    restore(target, stateOf(source));
    instanceOf(target).applyControlMessages();
    EXPECT_TRUE(sameLines(machineSnapshot(target), machineSnapshot(source)));

    // One that came after the state is applied, and so is one that waits while a block that is no state comes.
    ASSERT_TRUE(instanceOf(target).machine().pushCtl({ vx::Ctl::Kind::Program, 9, 0 }));
    instanceOf(target).applyControlMessages();
    EXPECT_EQ(target.getCurrentProgram(), 9);
    ASSERT_TRUE(instanceOf(target).machine().pushCtl({ vx::Ctl::Kind::Program, 12, 0 }));
    // A null block is not a state, so the queued change to 12 survives it.
    target.setStateInformation(nullptr, 100);
    instanceOf(target).applyControlMessages();
    EXPECT_EQ(target.getCurrentProgram(), 12);
}

TEST_F(SessionState, AHostThreadRestoresTheMachineAtOnceAndHandsThePanelToTheMessageThread)
{
    fillSource();
    const auto state = stateOf(source);
    juce::MemoryBlock savedOnHostThread;
    // The restore runs on a thread other than the message thread.
    std::thread host(
        [&]
        {
            restore(target, state);
            target.getStateInformation(savedOnHostThread);
        });
    host.join();

    // What the audio thread plays and what the host saves are the restored machine at once.
    EXPECT_TRUE(sameLines(patternMemory(target), patternMemory(source)));
    EXPECT_EQ(plainValue(target, "tempo"), plainValue(source, "tempo"));
    EXPECT_TRUE(instanceOf(target).sequencer().trackMode.load());
    EXPECT_EQ(instanceOf(target).sequencer().currentTrack.load(), 6);
    // Saving on the host thread straight after the restore already gives back the same block.
    EXPECT_EQ(savedOnHostThread, state);
    // The message thread's own fields follow at its next tick.
    EXPECT_EQ(instanceOf(target).control().mode(), vx::Mode::ptnPlay);
    // takeHandOver is that tick's step, and only after it does the full snapshot, panel included,
    // match the source.
    instanceOf(target).panel().takeHandOver();
    EXPECT_TRUE(sameLines(machineSnapshot(target), machineSnapshot(source)));
}

TEST_F(SessionState, AHostThreadSavesThePanelAsTheMessageThreadLastPublishedIt)
{
    // The panel is set to tapWrite and inst 7 and then published. The saved mode 2, inst 7 and
    // tempo 101.5 show that the host thread read those published values.
    instanceOf(target).control().restorePanel(vx::Mode::tapWrite, 0, 7, true);
    instanceOf(target).panel().intTempo = 101.5f;
    instanceOf(target).panel().publish();
    juce::MemoryBlock saved;
    std::thread host([&] { target.getStateInformation(saved); });
    host.join();
    const auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getIntAttribute("mode"), 2);
    EXPECT_EQ(xml->getIntAttribute("inst"), 7);
    EXPECT_EQ(xml->getChildByName("MACHINE")->getDoubleAttribute("intTempo"), 101.5);
}
