#include "ExportChoice.h"
#include "Geometry.h"
#include "Keys.h"
#include "VexmorPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An instrument that records what the panel asks of it, and holds what it reads.
struct FakeSurface : vx::PanelSurface
{
    // One line per command, in the order the panel sent them; tests compare the whole vector, so
    // an extra or missing call fails.
    std::vector<std::string> calls;
    // Parameter values indexed by parameter number, all zero until a test or setParam writes one;
    // paramValue and paramText read from here.
    std::array<float, vx::param::count> values {};
    vx::MidiPageSettings midi;
    std::vector<vx::TickListener*> listeners;
    // Set by the panel through setDialogs; the last test checks it is filled while the panel lives
    // and empty after.
    Dialogs dialogs;

    void record(std::string call) { calls.push_back(std::move(call)); }
    // Turns a float into whole thousandths as text so logged values compare exactly, e.g. 0.65
    // gives "650" and 0.2 gives "200".
    static std::string number(float v) { return std::to_string(static_cast<int>(std::lround(v * 1000.0f))); }

    // The reads return fixed answers, so every slot is named "FAKE" and every parameter has the
    // same info; expected texts such as "save 3 FAKE" come from here.
    vx::view::PanelSnapshot snapshot() const override { return {}; }
    vx::SlotEntry slot(int) const override { return { false, "FAKE", "TECHNO" }; }
    vx::ParamInfo paramInfo(int) const override { return { "Fake", 0.0f, 1.0f, 0.0f, 0.5f }; }
    float paramValue(int param) const override { return values[static_cast<std::size_t>(param)]; }
    std::string paramText(int param) const override { return number(paramValue(param)); }
    vx::MidiPageSettings midiPage() const override { return midi; }
    int editorScale() const override { return 75; }
    bool standaloneApp() const override { return false; }

    void press(int key, bool shift, bool alt) override
    {
        record("press " + std::to_string(key) + (shift ? " shift" : "") + (alt ? " alt" : ""));
    }
    void discardQuestion() override { record("discard"); }
    void show(std::string message) override { record("show " + message); }
    // The callback is dropped, so a question the panel asks is logged but never answered and
    // nothing follows it.
    void ask(std::string prompt, std::function<void()>) override { record("ask " + prompt); }
    void loadSlot(int slot) override { record("load " + std::to_string(slot)); }
    bool saveSlot(int slot, const std::string& name) override
    {
        record("save " + std::to_string(slot) + " " + name);
        return true;
    }
    bool renameSlot(int slot, const std::string& name) override
    {
        record("rename " + std::to_string(slot) + " " + name);
        return true;
    }
    void factoryResetSlot(int slot) override { record("reset " + std::to_string(slot)); }
    void factoryResetAll() override { record("reset all"); }
    void initMachine() override { record("init"); }
    void toggleSync() override { record("sync"); }
    void beginGesture(int param) override { record("begin " + std::to_string(param)); }
    void setParam(int param, float value) override
    {
        // Storing the value lets a later paramValue or paramText read what the panel just set.
        values[static_cast<std::size_t>(param)] = value;
        record("set " + std::to_string(param) + " " + number(value));
    }
    void endGesture(int param) override { record("end " + std::to_string(param)); }
    void setMidiSetting(vx::MidiSetting setting, int value) override
    {
        record("midi " + std::to_string(static_cast<int>(setting)) + " " + std::to_string(value));
    }
    void setNote(int instrument, int note) override
    {
        record("note " + std::to_string(instrument) + " " + std::to_string(note));
    }
    void resetNotes() override { record("reset notes"); }
    std::string writeMidiForDrag(int choice) override
    {
        record("drag " + std::to_string(choice));
        // The returned path carries the choice, so the test can match what reaches startFileDrag,
        // e.g. choice 2 gives "/tmp/fake 2.mid".
        return "/tmp/fake " + std::to_string(choice) + ".mid";
    }
    bool writeMidiFile(const std::string& path, int choice) override
    {
        record("file " + std::to_string(choice) + " " + path);
        return true;
    }
    void setEditorScale(int percent) override { record("scale " + std::to_string(percent)); }
    void addTickListener(vx::TickListener& listener) override { listeners.push_back(&listener); }
    // Removing by address lets the last test see the list empty once the panel is destroyed.
    void removeTickListener(vx::TickListener& listener) override { std::erase(listeners, &listener); }
    void setDialogs(Dialogs d) override { dialogs = std::move(d); }
};

// The panel on a fake instrument, 1000 pixels wide, played with synthetic mouse events at points in design units.
struct PanelOnAFake : testing::Test
{
    // Declared before the panel so it is built first and destroyed last; the panel registers with
    // it on construction and unregisters on destruction.
    FakeSurface fake;
    std::unique_ptr<VexmorPanel> panel = std::make_unique<VexmorPanel>(fake);
    std::vector<juce::StringArray> drags;

    PanelOnAFake()
    {
        // The height follows the design's aspect ratio, so one scale factor converts both axes.
        panel->setBounds(0, 0, 1000, static_cast<int>(1000.0f * vxgeo::designHeight / vxgeo::designWidth));
        // Records each drag's file list instead of starting a real drag, and reports success.
        panel->startFileDrag = [this](const juce::StringArray& files)
        {
            drags.push_back(files);
            return true;
        };
    }

    // Window pixels per design unit.
    float scale() const { return static_cast<float>(panel->getWidth()) / vxgeo::designWidth; }
    juce::MouseEvent event(float x, float y, juce::ModifierKeys mods = {}) const
    {
        // Design units become window pixels by one factor: with 1000 pixels wide, a point's x and
        // y are both multiplied by 1000 / designWidth.
        const juce::Point<float> at { x * scale(), y * scale() };
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, panel.get(), panel.get(), now, at, now, 1, false);
    }
    // What the panel sent while act ran.
    std::vector<std::string> sent(const std::function<void()>& act)
    {
        // Cleared first so only the calls made by act are returned.
        fake.calls.clear();
        act();
        return fake.calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(PanelOnAFake, EachMouseActionIsOneCommandOfTheSurface)
{
    const auto step5 = vxgeo::stepRect(4);
    const auto& level = vxgeo::knobs[1]; // the bass drum's level
    const auto& mini = vxgeo::minis[0];
    const auto& midiKey = vxgeo::midiKeycap;
    const int levelParam = level.param, tuneParam = vxgeo::miniParam[0];
    // With the level at 0.2, dragging up 100 pixels is expected to set 650, i.e. 0.65.
    fake.values[static_cast<std::size_t>(levelParam)] = 0.2f;
    fake.midi.dragChoice = vx::exportchoice::pattern2;

    EXPECT_EQ(
        sent([&] { panel->mouseDown(event(step5.centreX(), step5.centreY(), juce::ModifierKeys::shiftModifier)); }),
        (Calls { "press " + std::to_string(vx::keys::step(5)) + " shift" }));
    // Releases the shift press so it does not carry into the knob drag.
    panel->mouseUp(event(0, 0));
    EXPECT_EQ(sent(
                  [&]
                  {
                      // 100 pixels expressed in design units, so the drag distance stays 100
                      // pixels whatever the panel's width.
                      const float up = level.cy - 100.0f / scale(); // 100 pixels
                      panel->mouseDown(event(level.cx, level.cy));
                      panel->mouseDrag(event(level.cx, up));
                      panel->mouseUp(event(level.cx, up));
                  }),
              (Calls { "begin " + std::to_string(levelParam), "set " + std::to_string(levelParam) + " 650",
                       "end " + std::to_string(levelParam) }));
    // A double-click is expected to send a full begin, set and end, with 500 (0.5) as the value.
    EXPECT_EQ(sent([&] { panel->mouseDoubleClick(event(mini.cx, mini.y + 5)); }),
              (Calls { "begin " + std::to_string(tuneParam), "set " + std::to_string(tuneParam) + " 500",
                       "end " + std::to_string(tuneParam) }));
    // Dragging the MIDI keycap sends discard, then asks the surface for a file for the stored
    // dragChoice, which arrives as 2.
    EXPECT_EQ(sent(
                  [&]
                  {
                      panel->mouseDown(event(midiKey.centreX(), midiKey.centreY()));
                      panel->mouseDrag(event(midiKey.centreX() + 30, midiKey.centreY()));
                      panel->mouseUp(event(midiKey.centreX() + 30, midiKey.centreY()));
                  }),
              (Calls { "discard", "drag 2" }));
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0], juce::StringArray { "/tmp/fake 2.mid" });
    // A keycap press and release sends discard before its own command, unlike the step key and the
    // knob above.
    EXPECT_EQ(sent(
                  [&]
                  {
                      panel->mouseDown(event(vxgeo::syncKeycap.centreX(), vxgeo::syncKeycap.centreY()));
                      panel->mouseUp(event(vxgeo::syncKeycap.centreX(), vxgeo::syncKeycap.centreY()));
                  }),
              (Calls { "discard", "sync" }));
}

TEST_F(PanelOnAFake, MenusAndDialogsSendTheirResultsThroughTheSurface)
{
    // A slot item's menu id is offset by firstSlot, so firstSlot + 12 loads slot 12; the second
    // argument is the current slot.
    EXPECT_EQ(sent([&] { panel->presetMenuResult(vx::menu::firstSlot + 12, 3); }), (Calls { "discard", "load 12" }));
    // Saving uses the current slot's name, "FAKE" from the fake's slot(), and shows a
    // confirmation.
    EXPECT_EQ(sent([&] { panel->presetMenuResult(vx::menu::save, 3); }),
              (Calls { "discard", "save 3 FAKE", "show SAVED" }));
    // The reset only asks; the slot appears one-based and three digits wide, so slot 3 reads 004.
    EXPECT_EQ(sent([&] { panel->presetMenuResult(vx::menu::resetSlot, 3); }),
              (Calls { "discard", "ask FACTORY RESET 004? ENTER" }));
    EXPECT_EQ(sent([&] { panel->presetMenuResult(vx::menu::init, 3); }), (Calls { "discard", "init" }));
    EXPECT_EQ(sent([&] { panel->renameTo(3, "NEW NAME"); }), (Calls { "rename 3 NEW NAME", "show RENAMED" }));
    const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("fake.mid");
    fake.midi.dragChoice = vx::exportchoice::allSeparateClips; // one file holds all four in one clip
    // The file write carries the stored choice, here 5, and the full path.
    EXPECT_EQ(sent([&] { panel->writeMidiFile(file); }),
              (Calls { "file 5 " + file.getFullPathName().toStdString(), "show MIDI FILE SAVED" }));
}

TEST_F(PanelOnAFake, ThePagesSettingsAndSwitchesAreCommandsToo)
{
    panel->openMidiPanel();
    auto& page = *panel->midiPage();
    const auto click = [&](float x, float y)
    {
        // The page is painted into a throwaway image first because clickAt only finds areas that
        // painting has registered.
        juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g(image);
        page.paint(g); // registers the click areas
        return sent([&] { page.clickAt({ x, y }); });
    };
    fake.midi.midiOut = true;
    // With MIDI out on, clicking its switch sends 0 to turn it off.
    EXPECT_EQ(click(40, 190), (Calls { "midi " + std::to_string(static_cast<int>(vx::MidiSetting::midiOut)) + " 0" }));
    fake.midi.notes[2] = 41;
    // The note set to 41 is stepped up by the click, so 42 is sent for instrument 2.
    EXPECT_EQ(click(340 + 42 + 120 + 5, 320 + 80 + 5), (Calls { "note 2 42" }));
    // Switching the page's view to the one holding the mute switches.
    page.page = true;
    const int mute = vx::param::mute(3);
    // Row 3 sits 3 × 44 below 238, 5 units inside; muting sends a full gesture with 1.0 and then
    // names the instrument.
    EXPECT_EQ(click(710, 238 + 3 * 44 + 5),
              (Calls { "begin " + std::to_string(mute), "set " + std::to_string(mute) + " 1000",
                       "end " + std::to_string(mute), "show MID TOM: MUTED" }));
}

TEST_F(PanelOnAFake, ThePanelFollowsTheTickAndOwnsTheDialogsWhileItLives)
{
    // Constructing the panel registers exactly one tick listener and installs both dialogs.
    ASSERT_EQ(fake.listeners.size(), 1u);
    EXPECT_TRUE(fake.dialogs.onRename && fake.dialogs.onPresetList);
    panel.reset();
    EXPECT_TRUE(fake.listeners.empty());
    EXPECT_FALSE(fake.dialogs.onRename || fake.dialogs.onPresetList);
}
} // namespace
