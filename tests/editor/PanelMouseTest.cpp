/*
 * Tests the panel's mouse, wheel, keyboard and tooltip handling. It builds the processor's editor
 * and takes the editor's first child as the panel, then feeds it synthetic JUCE mouse events at
 * points given in design units and scaled to the panel's pixels. The fixture keeps the pixel
 * position of the last press in `down`, and every later drag, release or click event is built
 * relative to it, so a press must come before dragBy or release. File drags the panel starts are
 * recorded in `drags` instead of reaching the system. Results are read back through
 * instanceOf(processor), either as normalised parameter values or as plain values from the raw
 * parameter atoms.
 */
#include "Geometry.h"
#include "PluginEditor.h"
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Counts a parameter's change gestures.
struct Gestures : juce::AudioProcessorParameter::Listener
{
    int begun = 0, ended = 0;
    void parameterValueChanged(int, float) override {}
    // `starting` picks which counter goes up; value changes are ignored, so only gesture begin and
    // end are counted.
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begun : ended); }
};

// The window at 75 %, played with synthetic mouse events at points given in design units.
struct PanelMouse : testing::Test
{
    VexmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    // The tests drive the panel directly rather than through the editor, so focus and event
    // routing in the editor play no part.
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));
    // Pixel position of the latest press or wheel event, used as the mouse-down position of every
    // event built afterwards.
    juce::Point<float> down;
    // Each file list the panel asked to drag, in the order the drags started.
    std::vector<juce::StringArray> drags;

    PanelMouse()
    {
        // Returning true reports the drag as started, so the panel sees a successful drag without
        // any system drag taking place.
        panel.startFileDrag = [this](const juce::StringArray& files)
        {
            drags.push_back(files);
            return true;
        };
    }

    // Pixels per design unit at the panel's current width; at the 75 % window this is 0.75.
    float scale() const { return static_cast<float>(panel.getWidth()) / vxgeo::designWidth; }
    juce::Point<float> pixels(float x, float y) const { return { x * scale(), y * scale() }; }

    // The event's mouse-down position is always `down`, and it counts as dragged whenever `at`
    // differs from `down`. Pressure, orientation, rotation and tilt are all zero.
    juce::MouseEvent event(juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, &panel, &panel, now, down, now, clicks, at != down);
    }
    void press(float x, float y, juce::ModifierKeys mods = {})
    {
        down = pixels(x, y);
        panel.mouseDown(event(down, mods));
    }
    // Moves the held mouse by pixels of the component.
    void dragBy(float dx, float dy, juce::ModifierKeys mods = {})
    {
        // The offset is measured from the press and not from the previous drag, so dragBy(50, 0)
        // followed by dragBy(100, 0) ends 100 pixels right of the press.
        panel.mouseDrag(event(down + juce::Point<float>(dx, dy), mods));
    }
    void release(juce::Point<float> at) { panel.mouseUp(event(at)); }
    void click(float x, float y, juce::ModifierKeys mods = {})
    {
        press(x, y, mods);
        release(down);
    }
    // Clicks the centre of a rectangle given in design units.
    void clickKeycap(const vxgeo::R& r) { click(r.centreX(), r.centreY()); }
    // The vertical delta comes before the horizontal one. The wheel is not reversed, smooth or
    // inertial, and `down` is set to the wheel point so the event does not count as dragged.
    void wheel(float x, float y, float dy, float dx = 0.0f, juce::ModifierKeys mods = {})
    {
        down = pixels(x, y);
        panel.mouseWheelMove(event(down, mods), { dx, dy, false, false, false });
    }

    // The result is dereferenced, so the id must name an existing parameter.
    juce::RangedAudioParameter& parameter(const char* id) { return *instanceOf(processor).parameters.getParameter(id); }
    // Plain, unnormalised value as stored in the parameter's atomic.
    float plain(const char* id) { return instanceOf(processor).parameters.getRawParameterValue(id)->load(); }
    const vxgeo::Knob& knob(int i) const { return vxgeo::knobs[static_cast<std::size_t>(i)]; }
};

const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };

TEST_F(PanelMouse, KnobDragsFollowTheFormulaInsideOneGesture)
{
    auto& level = parameter("bd_level");
    Gestures gestures;
    level.addListener(&gestures);
    const struct
    {
        float dx, dy;
        juce::ModifierKeys mods;
        float value;
    } cases[] = { { 0, -100, {}, 0.65f }, { 0, -100, shift, 0.29f }, { 100, 0, {}, 0.3125f }, { 0, 100, {}, 0.0f } };
    for (const auto& c : cases)
    {
        level.setValueNotifyingHost(0.2f);
        press(knob(1).cx, knob(1).cy);
        // The halfway drag checks that the value depends on the total offset from the press, not
        // on the steps taken to get there.
        dragBy(c.dx / 2, c.dy / 2, c.mods); // on the way
        dragBy(c.dx, c.dy, c.mods);
        EXPECT_NEAR(level.getValue(), c.value, 1e-4f) << c.dx << ", " << c.dy;
        release(down);
    }
    // Each press, drag and release pair counts as exactly one begin and one end.
    EXPECT_EQ(gestures.begun, 4);
    EXPECT_EQ(gestures.ended, 4);

    // A second knob pressed before the first was released closes the first gesture.
    press(knob(1).cx, knob(1).cy);
    press(knob(0).cx, knob(0).cy);
    // The first gesture ends at the second press; the release below closes knob 0's gesture, which
    // the listener does not watch.
    EXPECT_EQ(gestures.ended, 5);
    release(down);
    level.removeListener(&gestures);
}

TEST_F(PanelMouse, DoubleClickResetsAndTheWheelStepsByTheInterval)
{
    auto& volume = parameter("volume");
    volume.setValueNotifyingHost(0.1f);
    // Knob 31 is VOLUME; a double-click puts it back to its default.
    panel.mouseDoubleClick(event(pixels(knob(31).cx, knob(31).cy)));
    EXPECT_FLOAT_EQ(volume.getValue(), volume.getDefaultValue());

    parameter("sd_tune").setValueNotifyingHost(0.9f);
    const auto& mini = vxgeo::minis[1];
    // Five units below a tune display's top edge lies inside it. Double-clicking there returns
    // sd_tune to a plain value of 0.
    panel.mouseDoubleClick(event(pixels(mini.cx, mini.y + 5)));
    EXPECT_FLOAT_EQ(plain("sd_tune"), 0.0f);

    const float tune = plain("bd_tune");
    wheel(knob(0).cx, knob(0).cy, 0.2f);
    EXPECT_NEAR(plain("bd_tune"), tune + 1.0f, 1e-4f); // a semitone
    wheel(knob(0).cx, knob(0).cy, 0.0f, 0.0f);         // no movement at all steps down
    EXPECT_NEAR(plain("bd_tune"), tune, 1e-4f);

    const float tempo = plain("tempo");
    // A horizontal wheel movement also steps, here raising the tempo by 0.1.
    wheel(knob(30).cx, knob(30).cy, 0.0f, 0.3f); // sideways
    EXPECT_NEAR(plain("tempo"), tempo + 0.1f, 1e-3f);

    auto& level = parameter("bd_level");
    level.setValueNotifyingHost(0.5f);
    wheel(knob(1).cx, knob(1).cy, -1.0f);
    // From 0.5, one wheel notch down moves the normalised level by 0.01; with shift, one notch up
    // moves it by 0.002, a fifth of that.
    EXPECT_NEAR(level.getValue(), 0.49f, 1e-5f);
    wheel(knob(1).cx, knob(1).cy, 1.0f, 0.0f, shift);
    EXPECT_NEAR(level.getValue(), 0.492f, 1e-5f);
}

TEST_F(PanelMouse, KeysReachTheControllerWithTheirModifiers)
{
    instanceOf(processor).control().startInit(); // STEP WRITE on the bass drum
    const auto step = [](int k) { return vxgeo::stepRect(k); };
    // Both ctrl-click and alt-click on a step set its flam bit.
    click(step(4).centreX(), step(4).centreY(), juce::ModifierKeys(juce::ModifierKeys::ctrlModifier));
    EXPECT_TRUE(vx::Pattern::has(instanceOf(processor).sequencer().patterns[0].flamSteps.load(), 4));
    click(step(6).centreX(), step(6).centreY(), juce::ModifierKeys(juce::ModifierKeys::altModifier));
    EXPECT_TRUE(vx::Pattern::has(instanceOf(processor).sequencer().patterns[0].flamSteps.load(), 6));
    const auto& pattern = instanceOf(processor).sequencer().patterns[0];
    const bool hadStep = vx::Pattern::has(pattern.rows[0].load(), 8),
               hadFlam = vx::Pattern::has(pattern.flamSteps.load(), 8);
    // A plain click toggles the bass drum's step and leaves its flam bit as it was.
    click(step(8).centreX(), step(8).centreY());
    EXPECT_NE(vx::Pattern::has(pattern.rows[0].load(), 8), hadStep);
    EXPECT_EQ(vx::Pattern::has(pattern.flamSteps.load(), 8), hadFlam);

    const auto track1 = vxgeo::keyRect(2);
    // Shift-click on this key switches the controller into track write mode.
    click(track1.centreX(), track1.centreY(), shift);
    EXPECT_EQ(instanceOf(processor).control().mode(), vx::Mode::trkWrite);

    // The press happens at mouse-down; releasing elsewhere changes nothing more.
    const auto start = vxgeo::keyRect(0);
    press(start.centreX(), start.centreY());
    EXPECT_TRUE(instanceOf(processor).sequencer().startRequest.load());
    release({ 5, 5 });
}

TEST_F(PanelMouse, ScreenArrowsWrapAroundTheSlots)
{
    // At design point (920, 230) is the previous-preset arrow and at (1320, 230) the next one.
    // Going back from the first slot lands on 399, and going forward from 399 wraps to 0.
    click(920, 230);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 399);
    click(1320, 230);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 0);
    click(1320, 230);
    EXPECT_EQ(instanceOf(processor).slots().slot.load(), 1);
}

TEST_F(PanelMouse, KeycapsOpenSwitchAndCloseThePages)
{
    clickKeycap(vxgeo::midiKeycap);
    // An open page shows as a non-null midiPage(); `page` is false on MIDI and true on OUTPUTS.
    ASSERT_NE(panel.midiPage(), nullptr);
    EXPECT_FALSE(panel.midiPage()->page);
    clickKeycap(vxgeo::midiKeycap);
    EXPECT_EQ(panel.midiPage(), nullptr);

    clickKeycap(vxgeo::midiKeycap);
    // With MIDI open, the OUTPUT keycap switches the open page instead of opening a second one.
    clickKeycap(vxgeo::outputKeycap);
    ASSERT_NE(panel.midiPage(), nullptr);
    EXPECT_TRUE(panel.midiPage()->page);
    clickKeycap(vxgeo::midiKeycap); // from OUTPUTS back to MIDI
    ASSERT_NE(panel.midiPage(), nullptr);
    EXPECT_FALSE(panel.midiPage()->page);
    clickKeycap(vxgeo::outputKeycap);
    // A keycap closes the page only when its own page is the one shown.
    clickKeycap(vxgeo::outputKeycap);
    EXPECT_EQ(panel.midiPage(), nullptr);

    clickKeycap(vxgeo::outputKeycap);
    // With the page open, the SYNC keycap and the knobs neither react nor explain themselves.
    clickKeycap(vxgeo::syncKeycap);
    EXPECT_EQ(instanceOf(processor).sequencer().sync.load(), vx::Sequencer::syncInternal);
    EXPECT_EQ(panel.tooltipAt(pixels(knob(0).cx, knob(0).cy)), "");
    EXPECT_EQ(panel.tooltipAt(pixels(vxgeo::syncKeycap.centreX(), vxgeo::syncKeycap.centreY())), "");
    clickKeycap(vxgeo::outputKeycap);

    clickKeycap(vxgeo::syncKeycap);
    EXPECT_EQ(instanceOf(processor).sequencer().sync.load(), vx::Sequencer::syncDaw);
    EXPECT_EQ(instanceOf(processor).control().message(), "SYNC: DAW TEMPO");
    clickKeycap(vxgeo::syncKeycap);
    EXPECT_EQ(instanceOf(processor).sequencer().sync.load(), vx::Sequencer::syncInternal);
    EXPECT_EQ(instanceOf(processor).control().message(), "SYNC OFF: INTERNAL TEMPO");
}

TEST_F(PanelMouse, DraggingTheMidiKeycapOffersTheFiles)
{
    const auto& r = vxgeo::midiKeycap;
    // With this setting at 6 the drag offers four files, and at 1 it offers one .mid file.
    instanceOf(processor).midiSettings().setDrag2(6);
    press(r.centreX(), r.centreY());
    // 5 pixels from the press does not start a drag, but 6 pixels does.
    dragBy(5, 0); // not yet a drag
    EXPECT_TRUE(drags.empty());
    dragBy(6, 0);
    dragBy(20, 0); // once per press
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].size(), 4);
    for (const auto& path : drags[0])
        EXPECT_TRUE(juce::File(path).existsAsFile()) << path;
    release(down + juce::Point<float>(20, 0));
    EXPECT_EQ(panel.midiPage(), nullptr); // a drag is not a click

    instanceOf(processor).midiSettings().setDrag2(1);
    press(r.centreX(), r.centreY());
    // An upward movement starts a drag just as a sideways one does.
    dragBy(0, -8);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[1].size(), 1);
    EXPECT_TRUE(drags[1][0].endsWith(".mid"));
    release(down);
}

TEST_F(PanelMouse, TooltipsNameTheControlAndItsValue)
{
    // Knob tooltips join the parameter's name, at most 64 characters, its current value text and
    // the usage hint.
    EXPECT_EQ(panel.tooltipAt(pixels(knob(0).cx, knob(0).cy)), parameter("bd_tune").getName(64) + ": " +
                                                                   parameter("bd_tune").getCurrentValueAsText() +
                                                                   "   (drag, shift = fine, double-click = default)");
    const auto step14 = vxgeo::stepRect(13);
    EXPECT_EQ(panel.tooltipAt(pixels(step14.centreX(), step14.centreY())),
              "STEP 14   (SHIFT: SAVE, alt-click in STEP WRITE: flam)");
    EXPECT_EQ(panel.tooltipAt(pixels(920, 230)), "Previous preset");
    // An empty point has no tooltip.
    EXPECT_EQ(panel.tooltipAt(pixels(5, 5)), "");
}

TEST_F(PanelMouse, TheLedShowsAMovedKnobFromTheSecondTickOn)
{
    // The first call only records where the knobs stand, so nothing is shown yet.
    panel.noticeKnobMoves();
    EXPECT_EQ(panel.knobOnLed(), -1); // opening the window shows nothing
    parameter("sd_level").setValueNotifyingHost(0.3f);
    parameter("rc_decay").setValueNotifyingHost(0.3f);
    panel.noticeKnobMoves();
    EXPECT_EQ(panel.knobOnLed(), 28); // the later of the two in table order

    parameter("hh_level").setValueNotifyingHost(0.1f);
    parameter("tempo").setValueNotifyingHost(0.1f);
    panel.noticeKnobMoves();
    // When the tempo moves in the same tick as a knob, the LED shows the tempo and knobOnLed() is
    // -1.
    EXPECT_EQ(panel.knobOnLed(), -1); // the tempo after it: the LED shows the tempo
    panel.noticeKnobMoves();
    EXPECT_EQ(panel.knobOnLed(), -1);
}

TEST_F(PanelMouse, KnobsTurnedOnThePanelOrByAControllerMarkTheMachineEditedTheHostsChangesDoNot)
{
    processor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(processor.getTotalNumOutputChannels(), 512);
    // Sends a control change through processBlock, then applies the control messages it queued, on
    // the test thread.
    const auto controller = [&](int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        processor.processBlock(buffer, midi);
        instanceOf(processor).applyControlMessages();
    };
    juce::MemoryBlock cleanState;
    // State saved before any change, so the restore source below puts back the same values.
    processor.getStateInformation(cleanState);

    struct Source
    {
        const char* what;
        std::function<void()> change;
        bool edits;
    };
    const Source sources[] = {
        { "a panel knob dragged",
          [&]
          {
              press(knob(1).cx, knob(1).cy);
              dragBy(0, -40);
              release(down);
          },
          true },
        { "a tune display turned by the wheel", [&] { wheel(vxgeo::minis[0].cx, vxgeo::minis[0].y + 5, 1.0f); }, true },
        { "a moved knob double-clicked", [&] { panel.mouseDoubleClick(event(pixels(knob(1).cx, knob(1).cy))); }, true },
        { "a knob at its default double-clicked",
          [&] { panel.mouseDoubleClick(event(pixels(knob(31).cx, knob(31).cy))); }, false },
        { "a knob dragged nowhere",
          [&]
          {
              press(knob(2).cx, knob(2).cy);
              dragBy(0, 0);
              release(down);
          },
          false },
        { "Bass Drum Level's controller", [&] { controller(21, 20); }, true },
        { "the host's automation", [&] { parameter("bd_decay").setValue(0.9f); }, false },
        { "the host's program change", [&] { processor.setCurrentProgram(3); }, false },
        { "the host's state restore",
          [&] { processor.setStateInformation(cleanState.getData(), (int)cleanState.getSize()); }, false },
    };
    // Each source starts from a clean flag and bd_level at 0.3. The flag must then be set exactly
    // when the source counts as an edit.
    for (const auto& source : sources)
    {
        parameter("bd_level").setValue(0.3f); // away from its default, for the double-click
        instanceOf(processor).slots().dirty = false;
        source.change();
        EXPECT_EQ(instanceOf(processor).slots().dirty.load(), source.edits) << source.what;
    }
}

// The panel takes the keyboard when clicked, and only the keys it plays: the host gets the others.
TEST_F(PanelMouse, ThePanelLeavesTheKeysItDoesNotPlayToTheHost)
{
    // Key state changes are not consumed, so the host still sees held keys.
    EXPECT_FALSE(panel.keyStateChanged(true));
    EXPECT_TRUE(panel.getWantsKeyboardFocus());
    for (const auto& key :
         { juce::KeyPress(juce::KeyPress::spaceKey), juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0),
           juce::KeyPress(juce::KeyPress::upKey), juce::KeyPress('1') })
        EXPECT_FALSE(panel.keyPressed(key)) << key.getTextDescription();
    // Alt with a digit is one of the keys the panel plays, so the panel consumes it.
    EXPECT_TRUE(panel.keyPressed(juce::KeyPress('1', juce::ModifierKeys::altModifier, 0)));
}
} // namespace
