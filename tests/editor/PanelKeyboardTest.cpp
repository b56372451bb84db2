// The panel played from the keyboard: keystrokes on the controls' components, as the window hands them on.
#include "Accessibility.h"
#include "Keys.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Gestures : juce::AudioProcessorParameter::Listener
{
    int begun = 0, ended = 0;
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begun : ended); }
};

const juce::KeyPress space { juce::KeyPress::spaceKey };

juce::KeyPress alt(char digit, juce::ModifierKeys more = {})
{
    return { digit, more.withFlags(juce::ModifierKeys::altModifier), 0 };
}

struct PanelKeyboard : testing::Test
{
    VexmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));
    std::vector<juce::String> said;

    PanelKeyboard()
    {
        panel.announce = [this](const juce::String& text) { said.push_back(text); };
    }

    static int controlNamed(const std::string& name)
    {
        const auto& controls = vxgeo::panelControls().controls;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name)
                return static_cast<int>(i);
        ADD_FAILURE() << "no control " << name;
        return 0;
    }
    // A keystroke on a control, as the window hands it to the focused component; whether the panel used it.
    bool key(const std::string& control, const juce::KeyPress& k)
    {
        return panel.controlComponent(controlNamed(control)).keyPressed(k);
    }
    // Pressed and released, as a tap of the key does.
    void tap(const std::string& control, const juce::KeyPress& k = space)
    {
        EXPECT_TRUE(key(control, k)) << control;
        panel.controlComponent(controlNamed(control)).keyStateChanged(false);
    }

    float value(const char* id) { return instanceOf(processor).parameters.getParameter(id)->getValue(); }
    float plain(const char* id) { return instanceOf(processor).parameters.getRawParameterValue(id)->load(); }
    std::uint32_t bassDrumRow(int pattern)
    {
        return instanceOf(processor).sequencer().patterns[static_cast<std::size_t>(pattern)].rows[vx::BD].load();
    }
};

TEST_F(PanelKeyboard, AKnobTurnsByStepsOfItsDisplayEachAHostGesture)
{
    auto& level = *instanceOf(processor).parameters.getParameter("bd_level");
    Gestures gestures;
    level.addListener(&gestures);
    const struct
    {
        juce::KeyPress key;
        float value;
    } strokes[] = {
        { juce::KeyPress(juce::KeyPress::upKey), 0.76f },       { juce::KeyPress(juce::KeyPress::rightKey), 0.77f },
        { juce::KeyPress(juce::KeyPress::pageDownKey), 0.67f }, { juce::KeyPress(juce::KeyPress::leftKey), 0.66f },
        { juce::KeyPress(juce::KeyPress::homeKey), 0.0f },      { juce::KeyPress(juce::KeyPress::downKey), 0.0f },
        { juce::KeyPress(juce::KeyPress::endKey), 1.0f },       { juce::KeyPress(juce::KeyPress::deleteKey), 0.75f },
    };
    for (const auto& s : strokes)
    {
        EXPECT_TRUE(key("BASS DRUM LEVEL", s.key));
        EXPECT_NEAR(value("bd_level"), s.value, 1e-5f) << s.key.getTextDescription();
    }
    EXPECT_EQ(gestures.begun, 8);
    EXPECT_EQ(gestures.ended, 8);
    level.removeListener(&gestures);

    const float tempo = plain("tempo");
    EXPECT_TRUE(key("TEMPO", juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_FLOAT_EQ(plain("tempo"), tempo + 1.0f); // one BPM
    EXPECT_TRUE(key("HI-HAT TUNE", juce::KeyPress(juce::KeyPress::pageUpKey)));
    EXPECT_FLOAT_EQ(plain("hh_tune"), 10.0f);
    // The crash's tune has no knob: its display turns it.
    const float crash = plain("cc_tune");
    EXPECT_TRUE(key("CRASH TUNE", juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_FLOAT_EQ(plain("cc_tune"), crash - 1.0f);
    EXPECT_TRUE(instanceOf(processor).slots().dirty.load()); // turned on the panel: the preset is edited

    // Keys the panel does not use go on to the host.
    EXPECT_FALSE(key("BASS DRUM LEVEL", juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE(key("BASS DRUM LEVEL", juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE(key("START", juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(key("STEP 1", juce::KeyPress('1')));
}

// A pattern written from the keyboard alone: pattern 1-03 cleared (CLEAR, its key, ENTER), SHIFT and TEMPO (STEP)
// for STEP WRITE, its key, INSTRUMENT SELECT and the bass drum's key, three steps by the number row.
TEST_F(PanelKeyboard, APatternWrittenFromTheKeyboardAlone)
{
    tap("CLEAR");
    tap("STEP 3");
    tap("ENTER");
    EXPECT_EQ(bassDrumRow(2), 0u);
    tap("SHIFT");
    tap("TEMPO (STEP)");
    EXPECT_EQ(instanceOf(processor).control().mode(), vx::Mode::stepWrite);
    tap("STEP 3");
    tap("INSTRUMENT SELECT");
    tap("VOLUME", alt('1')); // the number row works wherever the focus is
    for (char step : { '1', '5', '9' })
        tap("INSTRUMENT SELECT", alt(step));
    EXPECT_EQ(bassDrumRow(2), 0b100010001u);

    // Alt+Ctrl is a Ctrl-click: step 5 flams.
    tap("STEP 16", alt('5', juce::ModifierKeys::ctrlModifier));
    EXPECT_TRUE(vx::Pattern::has(instanceOf(processor).sequencer().patterns[2].flamSteps.load(), 4));
}

// A key is held while Space is: the panel shows it down, the key's repeats press nothing more, and the release lets
// it up. Shift+Space on SHIFT latches it as a Shift-click does; the next key takes it.
TEST_F(PanelKeyboard, SpaceHoldsAKeyAndCarriesTheModifiers)
{
    EXPECT_TRUE(key("SCALE", space));
    EXPECT_TRUE(key("SCALE", space)); // the key repeating
    EXPECT_EQ(instanceOf(processor).sequencer().patterns[0].scaleIndex(), 1);
    EXPECT_EQ(panel.controlComponent(controlNamed("SCALE")).getTitle(), "SCALE");
    EXPECT_EQ(panel.helpOf(controlNamed("SCALE")), "SCALE: 1/16, 1/16 triplet, 1/32, 1/8 triplet");
    panel.controlComponent(controlNamed("SCALE")).keyStateChanged(false);

    tap("SHIFT", juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(instanceOf(processor).control().armed(), vx::keys::shift);
    tap("TRACK PLAY 2");
    EXPECT_EQ(instanceOf(processor).control().mode(), vx::Mode::trkWrite);
}

TEST_F(PanelKeyboard, ButtonsBesideTheKeysAndTheScreensNewsIsSaid)
{
    tap("OUTPUT");
    ASSERT_NE(panel.midiPage(), nullptr);
    EXPECT_TRUE(panel.midiPage()->page);
    EXPECT_EQ(panel.valueOf(controlNamed("OUTPUT")), "open");
    tap("OUTPUT");
    EXPECT_EQ(panel.midiPage(), nullptr);

    tap("CLEAR");
    tap("STEP 4");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "CLEAR PTN 1-04? ENTER");
    tap("ENTER");
    EXPECT_EQ(said.back(), "CLEARED");

    tap("NEXT PRESET");
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 1);
    EXPECT_TRUE(said.back().startsWith("P002 ")) << said.back();
}

// Each control of the MIDI and OUTPUTS pages is reached by the keyboard: Space clicks a button, the arrows step a
// value box.
TEST_F(PanelKeyboard, ThePagesControls)
{
    panel.openMidiPanel();
    auto& page = *panel.midiPage();
    const auto named = [&page](const juce::String& name)
    {
        const auto& controls = page.pageControls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name)
                return static_cast<int>(i);
        ADD_FAILURE() << "no page control " << name;
        return 0;
    };
    auto& midi = instanceOf(processor).midiSettings();
    midi.setTx(1);
    EXPECT_TRUE(page.keyOn(named("SEND CHANNEL"), juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(midi.tx.load(), 2);
    const int accent = midi.accVel.load();
    EXPECT_TRUE(page.keyOn(named("ACCENT AT VELOCITY"), juce::KeyPress(juce::KeyPress::pageDownKey)));
    EXPECT_EQ(midi.accVel.load(), std::max(1, accent - 50)); // ten steps of 5
    const bool out = midi.out.load();
    EXPECT_TRUE(page.keyOn(named("MIDI OUT"), space));
    EXPECT_NE(midi.out.load(), out);
    EXPECT_EQ(page.pageControls()[static_cast<std::size_t>(named("MIDI OUT"))].value, out ? "OFF" : "ON");
    EXPECT_TRUE(page.keyOn(named("SNARE DRUM NOTE"), juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(midi.notes[vx::SD].load(), 37);
    EXPECT_FALSE(page.keyOn(named("MIDI OUT"), juce::KeyPress(juce::KeyPress::upKey)));
    // The page covers the step keys: the number row does not reach them.
    EXPECT_FALSE(key("MIDI", alt('1')));

    page.showPage(true);
    EXPECT_TRUE(page.keyOn(named("HI-HAT OUTPUT"), space));
    EXPECT_GT(instanceOf(processor).parameters.getRawParameterValue("out_7")->load(), 0.5f);
    EXPECT_TRUE(page.keyOn(named("RIDE MUTE"), juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_GT(instanceOf(processor).parameters.getRawParameterValue("mute_9")->load(), 0.5f);
}
} // namespace
