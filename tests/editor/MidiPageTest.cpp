/*
 * Drives the editor's MIDI and OUTPUTS page with mouse clicks given in page units, then checks
 * what changed: MIDI settings, plug-in parameters, the control's on-screen message, tooltips, the
 * audio that comes out and the MIDI file written. The fixture builds a processor and its editor,
 * takes the panel from the editor, opens the MIDI page and reaches the settings through
 * instanceOf. Each click paints the page first, because the paint registers the click areas and
 * tooltips that the mouse handler and tooltipAt look up. MidiPanelTestAccess copies those areas
 * out so every registered area can be checked for a tooltip.
 */
#include "PluginEditor.h"
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// The areas the page's last paint registered for clicks.
struct MidiPanelTestAccess
{
    // Keeps only the rectangle of each entry; call it after paint() so the list matches the page's
    // current standalone and page flags.
    static std::vector<juce::Rectangle<float>> clickAreas(const MidiPanel& page)
    {
        std::vector<juce::Rectangle<float>> areas;
        for (const auto& c : page.clickAreas)
            areas.push_back(c.area);
        return areas;
    }
};

namespace
{
// The MIDI page open over a window at 75 %, clicked with the mouse at points given in page units.
struct MidiPage : testing::Test
{
    VexmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    // Members initialise in declaration order, so the processor and its editor already exist when
    // the panel is taken as the editor's first child.
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));
    vx::MidiSettings& midi = instanceOf(processor).midiSettings();

    // Every test starts with the MIDI page open, so page() has a page to return.
    MidiPage() { panel.openMidiPanel(); }

    MidiPanel& page() { return *panel.midiPage(); }

    // Paints the page as the screen would, which registers its click areas and tooltips.
    void paint()
    {
        auto& p = page();
        juce::Image image(juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        juce::Graphics g(image);
        // Only the page's own paint runs, into a transparent image of the page's pixel size; that
        // is enough to register its areas.
        p.paint(g);
    }
    // Paints, then clicks.
    void click(float x, float y)
    {
        auto& p = page();
        paint();
        // Turns page units into the page's pixels, so the same coordinates hit the same control at
        // any window size.
        const float scale = static_cast<float>(p.getWidth()) / MidiPanel::pageWidth;
        const juce::Point<float> at { x * scale, y * scale };
        const auto now = juce::Time::getCurrentTime();
        // Only a press is sent, with no release, click count 1 and no drag; the page acts on the
        // press.
        p.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                     0.0f, &p, &p, now, at, now, 1, false));
    }
    // The "<" and ">" of a value box at x, y of width w.
    void less(float x, float y) { click(x + 5, y + 5); }
    // The ">" follows a 42-wide "<" and the w-wide value; for example, more(330, 82, 90) clicks at
    // 467, 87, while less(330, 82) clicks at 335, 87.
    void more(float x, float y, float w) { click(x + 42 + w + 5, y + 5); }

    // The parameter's plain value, not the normalised 0-1 one.
    float raw(const char* id) { return instanceOf(processor).parameters.getRawParameterValue(id)->load(); }
};

TEST_F(MidiPage, SitsOverThePanelAtTheWindowsScale)
{
    // {160, 110, 1134, 920} times 1090 / 1454, truncated.
    EXPECT_EQ(page().getBounds(), juce::Rectangle<int>(119, 82, 850, 689));
    // At 1454 wide the scale is 1, so the page takes its design rectangle unchanged.
    editor->setSize(1454, 1162);
    EXPECT_EQ(page().getBounds(), juce::Rectangle<int>(160, 110, 1134, 920));
}

// At an end, rx and tx and the notes stay put: rx at OMNI (0) stays at 0, and tx and the note stay
// at 16 and 127. CLOCK wraps instead: from 0, "<" gives 2 and ">" gives 1. The accent value jumps
// from 3 to 1 or 8 rather than by one.
TEST_F(MidiPage, ValueBoxesClampAndWrap)
{
    const struct
    {
        const char* what;
        std::function<void()> set;
        std::function<void()> click;
        std::function<int()> read;
        int expected;
    } cases[] = {
        { "rx at OMNI, <", [&] { midi.setRx(0); }, [&] { less(330, 82); }, [&] { return midi.rx.load(); }, 0 },
        { "rx at OMNI, >", [&] { midi.setRx(0); }, [&] { more(330, 82, 90); }, [&] { return midi.rx.load(); }, 1 },
        { "tx at 16, >", [&] { midi.setTx(16); }, [&] { more(880, 82, 70); }, [&] { return midi.tx.load(); }, 16 },
        { "tx at 16, <", [&] { midi.setTx(16); }, [&] { less(880, 82); }, [&] { return midi.tx.load(); }, 15 },
        { "accent at 3, <", [&] { midi.setAccVel(3); }, [&] { less(330, 126); }, [&] { return midi.accVel.load(); },
          1 },
        { "accent at 3, >", [&] { midi.setAccVel(3); }, [&] { more(330, 126, 90); }, [&] { return midi.accVel.load(); },
          8 },
        { "clock INTERNAL, <", [&] { instanceOf(processor).sequencer().sync.store(0); }, [&] { less(720, 126); },
          [&] { return instanceOf(processor).sequencer().sync.load(); }, 2 },
        { "clock INTERNAL, >", [&] { instanceOf(processor).sequencer().sync.store(0); }, [&] { more(720, 126, 230); },
          [&] { return instanceOf(processor).sequencer().sync.load(); }, 1 },
        { "SD note at 127, >", [&] { midi.setNote(1, 127); }, [&] { more(340, 360, 120); },
          [&] { return midi.notes[1].load(); }, 127 },
        { "SD note, <", [&] { midi.setNote(1, 38); }, [&] { less(340, 360); }, [&] { return midi.notes[1].load(); },
          37 },
        { "Ride note, >", [&] { midi.setNote(10, 51); }, [&] { more(340, 720, 120); },
          [&] { return midi.notes[10].load(); }, 52 },
        { "between two buttons", [&] { midi.setTx(5); }, [&] { click(288, 190); }, [&] { return midi.tx.load(); }, 5 },
    };
    // All cases share one fixture and run in order, so each set() restores the starting value
    // before its click.
    for (const auto& c : cases)
    {
        c.set();
        c.click();
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
    // Only the clicked value changed.
    EXPECT_EQ(midi.notes[0].load(), 36);
    // Notes 0 and 2 keep 36 and 41 while notes 1 and 10 are clicked.
    EXPECT_EQ(midi.notes[2].load(), 41);
}

TEST_F(MidiPage, SwitchesLearningExportChoiceAndNotes)
{
    // The toggles are compared with their starting values, so the test holds whatever the defaults
    // are.
    const bool out = midi.out.load(), cc = midi.cc.load(), pc = midi.pc.load(), carry = midi.carry.load();
    click(40, 190);
    click(300, 190);
    click(570, 190);
    click(40, 240);
    EXPECT_EQ(midi.out.load(), !out);
    EXPECT_EQ(midi.cc.load(), !cc);
    EXPECT_EQ(midi.pc.load(), !pc);
    EXPECT_EQ(midi.carry.load(), !carry);

    click(600, 365); // LEARN on Snare Drum
    EXPECT_EQ(midi.learnInst.load(), 1);
    click(600, 405); // on Low Tom: learning moves there
    EXPECT_EQ(midi.learnInst.load(), 2);
    click(600, 405); // PLAY cancels
    EXPECT_EQ(midi.learnInst.load(), vx::MidiSettings::noLearn);

    // Row 6 of a list that starts at y 352 with 42 per row: 352 + 252 + 10 = 614.
    click(740, 352 + 42 * 6 + 10);
    EXPECT_EQ(midi.drag2.load(), 6);

    midi.setNote(4, 99);
    // RESET NOTES puts note 4 back from 99 to 48.
    click(40, 850);
    EXPECT_EQ(midi.notes[4].load(), 48);

    int saves = 0;
    // The callback is replaced by a counter, so the click's call to it is counted.
    page().onSaveMidiFile = [&saves] { ++saves; };
    click(320, 850);
    EXPECT_EQ(saves, 1);
}

TEST_F(MidiPage, OutputsRouteAndMuteTheSoundsAndSayWhere)
{
    // Switches the page to OUTPUTS.
    page().page = true;
    click(40, 140); // ALL TO OWN OUTPUTS
    for (int i = 0; i < vx::numSounds; ++i)
        EXPECT_GT(raw(("out_" + std::to_string(i)).c_str()), 0.5f) << i;
    EXPECT_EQ(instanceOf(processor).control().message(), "ALL TO OWN OUTPUTS");

    click(400, 140);              // ALL TO MAIN
    click(370, 238 + 44 * 7 + 5); // Hi-Hat's OUTPUT
    for (int i = 0; i < vx::numSounds; ++i)
        EXPECT_EQ(raw(("out_" + std::to_string(i)).c_str()) > 0.5f, i == 7) << i;
    // The OUT number is the sound's index plus 2: Hi-Hat, index 7, shows OUT 9, and the Bass Drum,
    // index 0, shows OUT 2.
    EXPECT_EQ(instanceOf(processor).control().message(), "HI-HAT: OUT 9");

    click(710, 238 + 5); // Bass Drum's MUTE
    EXPECT_GT(raw("mute_0"), 0.5f);
    EXPECT_EQ(instanceOf(processor).control().message(), "BASS DRUM: MUTED");
    click(710, 238 + 5);
    EXPECT_LT(raw("mute_0"), 0.5f);
    EXPECT_EQ(instanceOf(processor).control().message(), "BASS DRUM: ON");

    const bool recall = midi.recallOut.load();
    click(670, 140);
    EXPECT_EQ(midi.recallOut.load(), !recall);
}

// All four combinations of standalone and the two pages are painted, and every registered area
// must have a tooltip at its centre.
TEST_F(MidiPage, EveryControlOfBothPagesExplainsItself)
{
    for (const bool standalone : { false, true })
        for (const bool outputs : { false, true })
        {
            page().standalone = standalone;
            page().page = outputs;
            paint();
            const auto areas = MidiPanelTestAccess::clickAreas(page());
            // Needs more than ten areas, so a paint that registers nothing cannot pass the loop
            // below.
            ASSERT_GT(areas.size(), 10u);
            for (const auto& area : areas)
                EXPECT_TRUE(page().tooltipAt(area.getCentre()).isNotEmpty())
                    << (outputs ? "OUTPUTS" : "MIDI") << (standalone ? " in the app" : " in a DAW") << " at "
                    << area.toString();
        }

    // Each control's tooltip names what it shows, its label included, in a DAW and in the app.
    const struct
    {
        bool outputs, standalone;
        float x, y;
        const char* starts;
    } cases[] = {
        { false, false, 40, 90, "RECEIVE CHANNEL: the MIDI channel" }, // the label
        { false, false, 335, 90, "RECEIVE CHANNEL:" },                 // its "<"
        { false, false, 400, 90, "RECEIVE CHANNEL:" },                 // its value
        { false, false, 40, 134, "ACCENT AT VELOCITY: a note played this hard" },
        { false, false, 730, 134, "CLOCK: what runs the sequencer: its own TEMPO (INTERNAL), the DAW's" },
        { false, true, 730, 134, "CLOCK: what runs the sequencer: its own TEMPO (INTERNAL) or MIDI clock" },
        { false, false, 40, 190, "MIDI OUT:" },
        { false, false, 300, 190, "CC CONTROL:" },
        { false, false, 570, 190, "PROGRAM CHG:" },
        { false, false, 40, 240, "PRESETS RECALL MIDI: ON: loading a preset" },
        { false, false, 40, 370, "Snare Drum: the MIDI note" },
        { false, false, 600, 370, "LEARN: the next note you play becomes the Snare Drum's note" },
        { false, false, 740, 360, "WHAT'S PLAYING:" },
        { false, false, 740, 360 + 42 * 7, "THE SELECTED TRACK:" },
        { false, false, 40, 850, "RESET NOTES:" },
        { false, false, 320, 850, "SAVE MIDI FILE...:" },
        { true, false, 40, 140, "ALL TO OWN OUTPUTS: every sound on its own output (2-11); turn on" },
        { true, true, 40, 140, "ALL TO OWN OUTPUTS: every sound on its own output; in this app" },
        { true, false, 400, 140, "ALL TO MAIN:" },
        { true, false, 670, 140, "PRESETS RECALL OUTPUTS:" },
        { true, false, 370, 238 + 44 * 7 + 5,
          "Hi-Hat: MAIN 1/2 plays it in the main mix; click for its own output, "
          "OUTPUT 9 in your DAW" },
        { true, true, 370, 238 + 44 * 7 + 5,
          "Hi-Hat: MAIN 1/2 plays it in the main mix; click for its own output, "
          "channels 17-18 of your audio device" },
        { true, false, 710, 238 + 5, "MUTE: ON means the Bass Drum plays" },
    };
    for (const auto& c : cases)
    {
        page().standalone = c.standalone;
        page().page = c.outputs;
        // Painting after the flags change makes the tooltips follow the new page and mode.
        paint();
        EXPECT_TRUE(page().tooltipAt({ c.x, c.y }).startsWith(c.starts))
            << c.starts << " got " << page().tooltipAt({ c.x, c.y });
    }
    // Between controls, nothing.
    page().page = false;
    paint();
    // A point outside every control gives no tooltip.
    EXPECT_TRUE(page().tooltipAt({ 560, 240 }).isEmpty());
}

float peak(const juce::AudioBuffer<float>& buffer, int channel)
{
    // The largest absolute sample in the channel.
    return buffer.getMagnitude(channel, 0, buffer.getNumSamples());
}

// What the page sets is what the audio does: the bass drum clicked onto its own output plays there alone.
TEST_F(MidiPage, ARoutedSoundPlaysOnItsOwnOutput)
{
    // Without every bus enabled, the separate outputs, including channel 2, would not be there to
    // check.
    processor.enableAllBuses();
    constexpr int block = 4800;
    // A 4800-sample block at 48000 Hz is 100 ms.
    processor.setRateAndBufferSizeDetails(48000, block);
    processor.prepareToPlay(48000, block);
    page().page = true;
    click(370, 238 + 5); // Bass Drum: OUT 2

    juce::AudioBuffer<float> buffer(processor.getTotalNumOutputChannels(), block);
    juce::MidiBuffer midiIn;
    // Note 36 is the Bass Drum's note, since notes[0] holds 36 as above; it is sent on MIDI
    // channel 10 at full velocity.
    midiIn.addEvent(juce::MidiMessage::noteOn(10, 36, 1.0f), 0);
    processor.processBlock(buffer, midiIn);
    EXPECT_GT(peak(buffer, 2), 0.01f);
    // The main output's channel 0 stays silent once the sound is routed away.
    EXPECT_EQ(peak(buffer, 0), 0.0f);

    click(710, 238 + 5); // and muted
    buffer.clear();
    midiIn.clear();
    midiIn.addEvent(juce::MidiMessage::noteOn(10, 36, 1.0f), 0);
    processor.processBlock(buffer, midiIn);
    processor.processBlock(buffer, midiIn);
    EXPECT_EQ(peak(buffer, 2), 0.0f);
}

TEST_F(MidiPage, TheProposedFileStaysOnTheDesktop)
{
    const auto desktop = juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
    EXPECT_EQ(panel.proposedMidiFile(),
              desktop.getChildFile("Vexmor " + instanceOf(processor).presetBank().name(0) + ".mid"));
    // The preset's name tries to climb out of the folder; the proposed file must still sit
    // directly on the desktop.
    ASSERT_TRUE(instanceOf(processor).slots().saveSlot(0, "../../ESCAPE"));
    EXPECT_EQ(panel.proposedMidiFile().getParentDirectory(), desktop);
    // Removes slot 0 again.
    instanceOf(processor).presetBank().remove(0);
}

TEST_F(MidiPage, SavedMidiFileHoldsAllFourForSeparateClips)
{
    const auto file = juce::File::createTempFile(".mid");
    midi.setDrag2(6);
    // Writes with drag2 set to 6; the expected bytes come from makeMidi(5).
    panel.writeMidiFile(file);
    EXPECT_EQ(instanceOf(processor).control().message(), "MIDI FILE SAVED");
    juce::FileInputStream in(file);
    juce::MidiFile read;
    // The file must first parse as MIDI, then match the expected bytes exactly.
    ASSERT_TRUE(read.readFrom(in));
    juce::MemoryOutputStream expected;
    instanceOf(processor).midiExport().makeMidi(5).writeTo(expected);
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, expected.getMemoryBlock());
    file.deleteFile();

    // A folder under /proc cannot be created, so the write fails and the message reports it.
    const auto unwritable = juce::File("/proc/vexmor-no-such-folder/x.mid");
    panel.writeMidiFile(unwritable);
    EXPECT_EQ(instanceOf(processor).control().message(), "MIDI SAVE FAILED");
}
} // namespace
