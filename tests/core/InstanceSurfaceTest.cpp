/*
 * Checks vx::PanelSurface against the processor that owns it. Parameter names, defaults, ranges,
 * values and text must match the host parameters, and out-of-range parameter indices must change
 * nothing. Only sound edits may mark the preset as edited. MIDI settings, notes and editor scale
 * must arrive clamped, MIDI files are written only to full paths, and slot names keep their UTF-8
 * bytes. The Surface fixture gives each test a preset folder, a fresh processor, and references to
 * that processor's surface and instance.
 */
#include "FactoryPresets.h"
#include "PresetFolder.h"
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

namespace
{
// Members are initialised in declaration order, so surface and instance bind only after processor
// is built; declaring them above processor would bind them to an object that does not exist yet.
struct Surface : testing::Test
{
    PresetFolder folder;
    VexmorAudioProcessor processor;
    vx::PanelSurface& surface = processor.surface();
    vx::Instance& instance = instanceOf(processor);
};
} // namespace

TEST_F(Surface, ParametersReadAsTheHostShowsThemAndOnlyTheSoundsMarkThePresetEdited)
{
    const int level = vx::sp::bdLevel;
    auto& host = *instance.parameters.getParameter("bd_level");
    EXPECT_EQ(surface.paramInfo(level).name, host.getName(64).toStdString());
    EXPECT_FLOAT_EQ(surface.paramInfo(level).defaultValue, host.getDefaultValue());
    const auto& tempo = instance.parameters.getParameter("tempo")->getNormalisableRange();
    EXPECT_EQ(surface.paramInfo(vx::sp::tempo).interval, tempo.interval);
    EXPECT_EQ(surface.paramInfo(vx::sp::tempo).end, tempo.end);
    // The surface reports the host's display names, so mute index 9 reads as "Mute Ride".
    EXPECT_EQ(surface.paramInfo(vx::param::mute(9)).name, "Mute Ride");

    // Each case is one gesture that sets a parameter and says whether the preset must then count
    // as edited. The repeated 0.25 changes nothing, so it does not mark the preset. Output and
    // mute are not sound parameters. -1 and param::count lie outside the parameter list.
    const struct
    {
        int param;
        float value;
        bool edits;
    } cases[] = { { level, 0.25f, true },
                  { level, 0.25f, false },
                  { vx::param::output(2), 1.0f, false },
                  { vx::param::mute(0), 1.0f, false },
                  { -1, 0.5f, false },
                  { vx::param::count, 0.5f, false } };
    for (const auto& c : cases)
    {
        // dirty is cleared before each case, so every case is judged on its own gesture alone.
        instance.slots().dirty = false;
        surface.beginGesture(c.param);
        surface.setParam(c.param, c.value);
        surface.endGesture(c.param);
        EXPECT_EQ(instance.slots().dirty.load(), c.edits) << c.param;
    }
    // setParam takes the host's 0..1 value: the 0.25 sent above reads back unchanged from
    // getValue.
    EXPECT_FLOAT_EQ(host.getValue(), 0.25f);
    EXPECT_EQ(surface.paramText(level), host.getCurrentValueAsText().toStdString());
    EXPECT_GT(surface.paramValue(vx::param::output(2)), 0.5f);
    // An index outside the list reads as 0 and as empty text rather than reaching a parameter.
    EXPECT_EQ(surface.paramValue(-1), 0.0f);
    EXPECT_EQ(surface.paramText(vx::param::count), "");
}

TEST_F(Surface, SettingsArriveClampedAndFilesOnlyAtFullPaths)
{
    using S = vx::MidiSetting;
    // Each case sends a value past the setting's range and names the field that must hold the
    // clamped result: for example channel 17 becomes 16, channel 0 becomes 1, velocity 300 becomes
    // 127, clock 5 becomes 2 and clock -1 becomes 0.
    const struct
    {
        S setting;
        int value;
        int (*read)(const vx::MidiPageSettings&);
        int expected;
    } cases[] = {
        { S::receiveChannel, 17, [](const vx::MidiPageSettings& m) { return m.receiveChannel; }, 16 },
        { S::sendChannel, 0, [](const vx::MidiPageSettings& m) { return m.sendChannel; }, 1 },
        { S::accentVelocity, 300, [](const vx::MidiPageSettings& m) { return m.accentVelocity; }, 127 },
        { S::clock, 5, [](const vx::MidiPageSettings& m) { return m.clock; }, 2 },
        { S::clock, -1, [](const vx::MidiPageSettings& m) { return m.clock; }, 0 },
        { S::dragChoice, 9, [](const vx::MidiPageSettings& m) { return m.dragChoice; }, 7 },
        { S::presetsRecallOutputs, 1, [](const vx::MidiPageSettings& m) { return int(m.presetsRecallOutputs); }, 1 },
    };
    for (const auto& c : cases)
    {
        surface.setMidiSetting(c.setting, c.value);
        EXPECT_EQ(c.read(surface.midiPage()), c.expected) << static_cast<int>(c.setting) << " " << c.value;
    }
    // A note of 200 is held to MidiSettings::maxNote, and a scale of 1000 to
    // SessionState::maxEditorScale.
    surface.setNote(20, 200);
    EXPECT_EQ(surface.midiPage().notes.back(), vx::MidiSettings::maxNote);
    surface.setEditorScale(1000);
    EXPECT_EQ(surface.editorScale(), vx::SessionState::maxEditorScale);

    // A relative path is refused; the same export succeeds once it is given the full path of a
    // file inside the preset folder, whose directory must be created first.
    EXPECT_FALSE(surface.writeMidiFile("relative.mid", vx::exportchoice::pattern1));
    ASSERT_TRUE(folder.presets().createDirectory());
    const auto file = folder.presets().getChildFile("surface.mid");
    EXPECT_TRUE(surface.writeMidiFile(file.getFullPathName().toStdString(), vx::exportchoice::pattern1));
    EXPECT_TRUE(file.existsAsFile());
    // writeMidiForDrag returns the path of the file it wrote, which must exist on disk.
    const auto dragged = surface.writeMidiForDrag(vx::exportchoice::pattern1);
    EXPECT_TRUE(juce::File(juce::String(dragged)).existsAsFile()) << dragged;
}

TEST_F(Surface, SlotsAndTheSnapshotSpeakUtf8)
{
    const std::string name = "K\xc3\x96RPER"; // KÖRPER
    ASSERT_TRUE(surface.saveSlot(4, name));
    EXPECT_EQ(surface.slot(4).name, name);
    EXPECT_TRUE(surface.slot(4).used);
    EXPECT_EQ(surface.snapshot().presetName, name);
    EXPECT_EQ(surface.snapshot().slot, 4);
    // Program names put the 1-based slot number, in three digits, before the name, so slot index 4
    // reads "005 KÖRPER".
    EXPECT_EQ(processor.getProgramName(4), juce::String::fromUTF8("005 K\xc3\x96RPER"));
    // Slot 5 reports the genre of the factory preset at the same index.
    EXPECT_EQ(surface.slot(5).factoryGenre, vx::factoryPresets[5].genre);
}
