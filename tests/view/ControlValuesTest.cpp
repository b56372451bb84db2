/*
 * Checks the accessible texts that the view derives from a PanelSnapshot. controlValue covers step
 * keys, function keys, knobs, screen lines, mini displays and keycaps. spoken collapses layout
 * whitespace, announcement reports what is new between an earlier and a later snapshot, and
 * focusRing outlines the controls the keyboard can reach. Each table case starts from a default
 * snapshot, applies one setter lambda, and compares the result, with the case name streamed into
 * the failure message. Controls are looked up by kind and index in vxgeo::panelControls(), so
 * every control a test names must exist in that list.
 */
#include "ControlValues.h"

#include "Keys.h"
#include "PanelChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vx::view
{
namespace
{
// Returns the first control in the panel list whose kind and index both match. It throws instead
// of falling back to some other control, so a missing control fails the test loudly rather than
// silently checking the wrong value.
const vxgeo::Control& control(vxgeo::ControlKind kind, int index = 0)
{
    for (const auto& c : vxgeo::panelControls().controls)
        if (c.kind == kind && c.index == index)
            return c;
    throw std::logic_error("no such control");
}

std::string valueOfKey(const PanelSnapshot& s, int key)
{
    return controlValue(s, control(vxgeo::ControlKind::key, key));
}

// The sixteen step keys' values, "|" between them.
std::string stepValues(const PanelSnapshot& s)
{
    std::string values;
    for (int k = 0; k < vxgeo::numStepKeys; ++k)
    {
        // The bar goes only between values, so sixteen empty values give fifteen bars, as in the
        // mostly empty expected strings below.
        if (k > 0)
            values += '|';
        // The sixteen step keys are taken as contiguous from keys::step1, so step1 + k is step key
        // k, counting from zero.
        values += valueOfKey(s, keys::step1 + k);
    }
    return values;
}

// STEP WRITE with the Bass Drum picked: steps 1 (accent, flam), 2 and 3 (flam) on, a flam mark on the empty step 4,
// the pattern five steps long.
void bassDrumSteps(PanelSnapshot& s)
{
    // Setting stepArmed is what turns STEP WRITE from showing the pattern to write into showing
    // the instrument's row. The case without it shows this.
    s.mode = Mode::stepWrite;
    s.stepArmed = true;
    s.inst = BD;
    // Bits 0-2 put steps 1-3 in the row, and bit 0 of instStrong makes step 1 the accented one.
    s.instRow = 0b111;
    s.instStrong = 0b1;
    // 0b1101 marks steps 1, 3 and 4 with flams. Step 4 is not in the row and still reads plain
    // "off", so a flam mark alone is not spoken.
    s.flamSteps = 0b1101;
    // With 5, steps 1-5 stay inside the pattern and steps 6-16 read "after the last step": eleven
    // entries in the expected string.
    s.lastStep = 5;
}

TEST(ControlValues, StepKeysSayWhatTheirLampsMean)
{
    const struct
    {
        const char* name;
        std::function<void(PanelSnapshot&)> set;
        const char* values;
    } cases[] = {
        { "STEP WRITE: the row's steps", bassDrumSteps,
          "on, accent, flam|on|on, flam|off|off|after the last step|after the last step|after the last step|after "
          "the last step|after the last step|after the last step|after the last step|after the last step|after the "
          "last step|after the last step|after the last step" },
        { "no flam on a Closed Hi-Hat",
          [](PanelSnapshot& s)
          {
              bassDrumSteps(s);
              // The flam marks stay set, yet none is spoken for CH.
              s.inst = CH;
              // This shortens the pattern to steps 1-3, so step 4 with its flam mark now reads
              // "after the last step".
              s.lastStep = 3;
          },
          "on, accent|on|on|after the last step|after the last step|after the last step|after the last step|after the "
          "last "
          "step|after the last step|after the last step|after the last step|after the last step|after the last "
          "step|after the last step|after the last step|after the last step" },
        { "STEP WRITE before an instrument is picked: the pattern to write",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::stepWrite;
              // ptn counts from zero, so 2 marks the third key.
              s.ptn = 2;
          },
          "||selected|||||||||||||" },
        { "PTN PLAY: the chain, without the running light",
          [](PanelSnapshot& s)
          {
              s.chainStart = 1;
              s.chainEnd = 3;
              s.playing = true;
              // Step 2 lies inside the chain. The lamp test shows that lamp going dark while
              // playing, but the spoken value still reads "in chain".
              s.shownStep = 2;
          },
          "|in chain|in chain|in chain||||||||||||" },
        { "INSTRUMENT SELECT waits: the instrument's keys blink",
          [](PanelSnapshot& s)
          {
              s.armed = keys::instrumentSelect;
              // Snare Drum's keys are the third and fourth, as in the matching lamp test.
              s.inst = SD;
          },
          "||blinking|blinking||||||||||||" },
        { "the picked instrument's key flashes",
          [](PanelSnapshot& s)
          {
              bassDrumSteps(s);
              // The flash wins over the whole row that bassDrumSteps set: every other key, even
              // those after the last step, reads empty.
              s.flashKey = 12;
              s.flashTicks = 4;
          },
          "||||||||||||lit|||" },
        { "TRK PLAY: the shown pattern's key",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkPlay;
              s.group = 1;
              // Stopped in TRK PLAY, the lit key is the ptn index itself; group 1 does not shift
              // it to another key.
              s.ptn = 1;
          },
          "|lit||||||||||||||" },
    };
    for (const auto& c : cases)
    {
        // A fresh default snapshot for each case keeps one case's settings out of the next.
        PanelSnapshot s;
        c.set(s);
        EXPECT_EQ(stepValues(s), c.values) << c.name;
    }
}

TEST(ControlValues, FunctionKeysSayTheirLampsSteadyOrBlinkingWhateverItsPhase)
{
    const struct
    {
        const char* name;
        std::function<void(PanelSnapshot&)> set;
        int key;
        const char* value;
    } cases[] = {
        { "TEMPO shows the tempo", [](PanelSnapshot&) {}, keys::tempo, "lit" },
        { "TEMPO shows the measure", [](PanelSnapshot& s) { s.tempoDisplay = false; }, keys::tempo, "" },
        { "TRK WRITE blinks its track, in the dark phase too",
          [](PanelSnapshot& s)
          {
              s.mode = Mode::trkWrite;
              s.track = 1;
              // The value stays "blinking" whatever the blink counter holds, unlike the lamp
              // itself, which functionLampLit turns off in one phase.
              s.blink = 8;
          },
          keys::track1 + 1, "blinking" },
        { "SHIFT latched", [](PanelSnapshot& s) { s.armed = keys::shift; }, keys::shift, "latched" },
        { "CLEAR waits", [](PanelSnapshot& s) { s.armed = keys::clear; }, keys::clear, "blinking, waiting for a key" },
        { "SCALE names the pattern's scale", [](PanelSnapshot& s) { s.scale = 3; }, keys::scale, "1/8 TRIPLET" },
        { "START while the machine plays", [](PanelSnapshot& s) { s.playing = true; }, keys::start, "playing" },
        { "ENTER says nothing", [](PanelSnapshot&) {}, keys::enter, "" },
    };
    for (const auto& c : cases)
    {
        PanelSnapshot s;
        c.set(s);
        EXPECT_EQ(valueOfKey(s, c.key), c.value) << c.name;
    }
}

TEST(ControlValues, KnobsTextsAndKeycaps)
{
    using vxgeo::ControlKind;
    PanelSnapshot s;
    s.presetName = "HANGAR 4AM";
    s.factoryGenre = "TECHNO";
    s.tunes[5] = -3.0f;
    s.sync = 1;
    s.openPage = 1;
    // The third argument is a text supplied by the caller, and for a knob it comes back unchanged.
    EXPECT_EQ(controlValue(s, control(ControlKind::knob, 1), "75%"), "75%");
    // slot defaults to 0 and is spoken one-based in three digits, giving P001.
    EXPECT_EQ(controlValue(s, control(ControlKind::presetMenu)), "P001 HANGAR 4AM");
    // The screen line is screenLines' mode line with its padding collapsed, as spoken does.
    EXPECT_EQ(controlValue(s, control(ControlKind::screenLine, 0)), "PTN PLAY BANK I PTN 1-01");
    EXPECT_EQ(controlValue(s, control(ControlKind::screenLine, 2)), "TECHNO SHUF 1 120 BPM");
    // Mini display 5 reads tunes[5]. The Rim Shot's display is narrow, so there is no "TUNE"
    // suffix.
    EXPECT_EQ(controlValue(s, control(ControlKind::mini, 5)), "-3 ST");
    // A text passed in for a mini display replaces the one computed from tunes.
    EXPECT_EQ(controlValue(s, control(ControlKind::mini, 8), "+2 st"), "+2 st"); // the crash's tune, turned there
    // sync 1 is the setting syncKeycapLit treats as following the DAW, which reads "on".
    EXPECT_EQ(controlValue(s, control(ControlKind::syncKey)), "on");
    EXPECT_EQ(controlValue(s, control(ControlKind::outputKey)), "open");
    EXPECT_EQ(controlValue(s, control(ControlKind::midiKey)), "");
    s.readoutShowing = true;
    s.readoutKnob = 1;
    s.knobValues[1] = 0.07f;
    // The LED reads the knob as a percentage, 0.07 giving "  7", and the spoken form drops the
    // leading blanks.
    EXPECT_EQ(controlValue(s, control(ControlKind::led)), "7");
}

TEST(ControlValues, SpokenTextsLoseTheirLayout)
{
    // Runs of spaces and tabs become one space, and the ends are trimmed.
    EXPECT_EQ(spoken("TECHNO     SHUF 1   \t120 BPM"), "TECHNO SHUF 1 120 BPM");
    EXPECT_EQ(spoken("  7"), "7");
    // Whitespace alone speaks as an empty string.
    EXPECT_EQ(spoken(" \t "), "");
}

TEST(Announcements, TheScreensNewsAsItComes)
{
    // Every snapshot gets the same preset name, so only the fields a case sets can differ from
    // shown.
    const auto after = [](std::function<void(PanelSnapshot&)> set)
    {
        PanelSnapshot s;
        s.presetName = "HANGAR 4AM";
        set(s);
        return s;
    };
    PanelSnapshot shown = after(
        [](PanelSnapshot& s)
        {
            s.message = "CLEARED PTN 1-04";
            // With 40 ticks left, a later count that is lower means the same display counting
            // down; a higher count means the message was shown anew.
            s.messageTicks = 40;
        });
    const struct
    {
        const char* name;
        std::function<void(PanelSnapshot&)> set;
        const char* said;
    } cases[] = {
        { "the message counts down",
          [](PanelSnapshot& s)
          {
              s.message = "CLEARED PTN 1-04";
              s.messageTicks = 39;
          },
          "" },
        { "the same message shown anew",
          [](PanelSnapshot& s)
          {
              s.message = "CLEARED PTN 1-04";
              s.messageTicks = 60;
          },
          "CLEARED PTN 1-04" },
        { "another message",
          [](PanelSnapshot& s)
          {
              s.message = "SAVED";
              s.messageTicks = 60;
          },
          "SAVED" },
        { "a question hides the message",
          [](PanelSnapshot& s)
          {
              s.pendingPrompt = "SAVE TO 001? ENTER";
              s.message = "CLEARED PTN 1-04";
              s.messageTicks = 39;
          },
          "SAVE TO 001? ENTER" },
        { "the message goes", [](PanelSnapshot&) {}, "" },
        { "another preset",
          [](PanelSnapshot& s)
          {
              s.slot = 1;
              s.presetName = "DUST";
          },
          "P002 DUST" },
        { "INIT, and its message",
          [](PanelSnapshot& s)
          {
              s.initActive = true;
              s.message = "INIT: CLICK STEPS = BASS DRUM";
              s.messageTicks = 150;
          },
          "P001 INIT. INIT: CLICK STEPS = BASS DRUM" },
        { "an edit marks the preset: nothing to say",
          [](PanelSnapshot& s)
          {
              s.dirty = true;
              s.message = "CLEARED PTN 1-04";
              s.messageTicks = 39;
          },
          "" },
    };
    // announcement takes the earlier snapshot first and the later one second.
    for (const auto& c : cases)
        EXPECT_EQ(announcement(shown, after(c.set)), c.said) << c.name;

    // A message under a question is not news until the question goes.
    PanelSnapshot asking = after([](PanelSnapshot& s) { s.pendingPrompt = "SAVE TO 001? ENTER"; });
    // The prompt is unchanged and hides the message, so there is nothing new to say.
    EXPECT_EQ(announcement(asking, after(
                                       [](PanelSnapshot& s)
                                       {
                                           s.pendingPrompt = "SAVE TO 001? ENTER";
                                           s.message = "SAVED";
                                           s.messageTicks = 60;
                                       })),
              "");
}

TEST(FocusRing, AroundTheControlsTheKeyboardReaches)
{
    const auto& controls = vxgeo::panelControls().controls;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
    {
        const auto& c = controls[static_cast<std::size_t>(i)];
        // focusRing takes the control's position in the panel list.
        const FocusRing ring = focusRing(i);
        if (!c.takesFocus())
        {
            // A control the keyboard cannot reach gets an outline of zero width.
            EXPECT_EQ(ring.outline.w, 0.0f) << c.name;
            continue;
        }
        EXPECT_EQ(ring.outline, c.area.grown(FocusRing::gap)) << c.name;
        // Only knobs get a round ring.
        EXPECT_EQ(ring.round, c.kind == vxgeo::ControlKind::knob) << c.name;
    }
    // Indices just outside the list, on either side, also give an empty outline instead of
    // failing.
    EXPECT_EQ(focusRing(-1).outline.w, 0.0f);
    EXPECT_EQ(focusRing(static_cast<int>(controls.size())).outline.w, 0.0f);
}
} // namespace
} // namespace vx::view
