/*
 * Tests changedAreas, which compares two PanelFace values built by panelFace from snapshots and
 * returns the areas to repaint. Each case starts from resting(), applies one change and expects
 * exactly the listed areas in the listed order, since the vectors are compared whole. A second
 * test steps the blink counter and records at which values a repaint is asked for. The last checks
 * that knobArea covers the pointer's ends for every knob at 101 values.
 */
#include "Keys.h"
#include "PanelChanges.h"
#include "PanelShapes.h"
#include "PanelView.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vx::view
{
namespace
{
// Factory slot 1 in PTN PLAY, stopped, with the chain 1-01..1-04 and every knob at its middle; the keyboard's focus
// on the first control.
PanelSnapshot resting()
{
    PanelSnapshot s;
    s.focusRing = 0;
    s.presetName = "HANGAR 4AM";
    s.factoryGenre = "TECHNO";
    s.chainEnd = 3;
    s.knobValues.fill(0.5f);
    return s;
}

struct ChangeCase
{
    const char* name;
    std::function<void(PanelSnapshot&)> change;
    // Compared with ==, so order and duplicates count as well as the set of areas.
    std::vector<vxgeo::R> areas;
};

vxgeo::R stepLampArea(int k, bool held = false)
{
    // held picks the lamp's position while its key is held down, which differs from the resting
    // one.
    return lampArea(vxgeo::stepLamp(k, held));
}

TEST(ChangedAreas, EachDifferenceGivesTheAreaOfWhatShowsIt)
{
    const ChangeCase cases[] = {
        { "nothing changes", [](PanelSnapshot&) {}, {} },
        { "the controller's blink counter moves within a half period", [](PanelSnapshot& s) { s.blink = 7; }, {} },
        { "a message hidden behind a question",
          [](PanelSnapshot& s)
          {
              s.pendingPrompt = "CLEAR PTN 1-01? ENTER";
              // The prompt covers the message, so both changes give one area, the screen window.
              s.message = "SAVED";
          },
          { elementArea(vxgeo::screenWindow) } },
        { "the chain grows by one pattern", [](PanelSnapshot& s) { s.chainEnd = 4; }, { stepLampArea(4) } },
        { "playing: the running light on step 3",
          [](PanelSnapshot& s)
          {
              s.playing = true;
              // shownStep counts from 0, so 2 is the running light on step 3.
              s.shownStep = 2;
          },
          { stepLampArea(2) } },
        { "a knob turned", [](PanelSnapshot& s) { s.knobValues[5] = 0.51f; }, { knobArea(5) } },
        { "a tune changed: its small display and the pointer of its knob",
          [](PanelSnapshot& s)
          {
              s.tunes[0] = -3.0f;
              s.knobValues[0] = 0.25f;
          },
          { knobArea(0), elementArea(vxgeo::minis[0].rect()) } },
        { "the LED shows a knob's value",
          [](PanelSnapshot& s)
          {
              s.readoutKnob = 31;
              s.readoutShowing = true;
          },
          { elementArea(vxgeo::ledArea) } },
        { "a tempo that rounds to the same number", [](PanelSnapshot& s) { s.tempo = 120.3f; }, {} },
        { "SCALE: the old lamp goes out, the new one lights",
          [](PanelSnapshot& s) { s.scale = 2; },
          { lampArea(vxgeo::scaleLamp(0)), lampArea(vxgeo::scaleLamp(2)) } },
        { "TAPE SYNC follows the DAW: its lamp and the SYNC keycap",
          [](PanelSnapshot& s) { s.sync = 1; },
          { lampArea(vxgeo::functionLamp(keys::tapeSync, false)), elementArea(vxgeo::syncKeycap) } },
        { "a step key held down: the key, its lamp drops",
          [](PanelSnapshot& s) { s.held.key = vxgeo::firstStepKey + 1; },
          { elementArea(vxgeo::stepRect(1)), stepLampArea(1), stepLampArea(1, true) } },
        { "TEMPO held down: the key, its lamp drops",
          [](PanelSnapshot& s) { s.held.key = keys::tempo; },
          { elementArea(vxgeo::keyRect(keys::tempo)), lampArea(vxgeo::functionLamp(keys::tempo, false)),
            lampArea(vxgeo::functionLamp(keys::tempo, true)) } },
        { "a screen arrow held down",
          [](PanelSnapshot& s) { s.held.nextArrow = true; },
          { elementArea(vxgeo::screenWindow) } },
        { "the MIDI keycap held down",
          [](PanelSnapshot& s) { s.held.midiKeycap = true; },
          { elementArea(vxgeo::midiKeycap) } },
        { "the keyboard's focus ring moves on: where it was and where it is",
          [](PanelSnapshot& s) { s.focusRing = 1; },
          { focusRing(0).area(), focusRing(1).area() } },
    };
    // Every case is compared against this one face of the untouched snapshot.
    const PanelFace before = panelFace(resting());
    for (const auto& c : cases)
    {
        PanelSnapshot s = resting();
        c.change(s);
        EXPECT_EQ(changedAreas(before, panelFace(s)), c.areas) << c.name;
    }
}

// An armed key blinks: only its lamp, and only when the blink crosses into the other half of its period.
TEST(ChangedAreas, BlinkingLampsRepaintAtTheirBlinkRate)
{
    PanelSnapshot s = resting();
    s.armed = keys::instrumentSelect;
    // With the Snare Drum chosen, steps 2 and 3 blink together with the INSTRUMENT SELECT lamp.
    s.inst = SD;
    std::vector<int> changedAt;
    PanelFace shown = panelFace(s);
    for (int blink = 1; blink <= 4 * blinkHalfPeriod; ++blink)
    {
        s.blink = blink;
        const PanelFace face = panelFace(s);
        const auto areas = changedAreas(shown, face);
        if (!areas.empty())
        {
            changedAt.push_back(blink);
            // The INSTRUMENT SELECT lamp and the Snare Drum's two step lamps.
            EXPECT_EQ(areas, (std::vector<vxgeo::R> { stepLampArea(2), stepLampArea(3),
                                                      lampArea(vxgeo::functionLamp(keys::instrumentSelect, false)) }));
        }
        // Each face is compared with the one just before it, so a repaint appears only at the
        // blink that changes what shows.
        shown = face;
    }
    // Over four half periods the lamps change exactly at 8, 16, 24 and 32, never in between.
    EXPECT_EQ(changedAt, (std::vector<int> { 8, 16, 24, 32 }));
}

bool inside(const vxgeo::R& outer, const vxgeo::R& inner)
{
    // Edges are inclusive: an inner rectangle touching the outer one's edge still counts as
    // inside.
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// A knob's area holds its pointer wherever it points, the stroke's width and the shadow's offset around it.
TEST(ChangedAreas, AKnobsAreaHoldsItsPointerAtEveryValue)
{
    for (int i = 0; i < vxgeo::numKnobs; ++i)
        for (int step = 0; step <= 100; ++step)
        {
            const auto p = knobPointer(vxgeo::knobs[static_cast<std::size_t>(i)], static_cast<float>(step) / 100.0f);
            // Each end of the pointer must have a square of side 2 * margin around it inside the
            // knob's area, margin being half the shadow's width plus 0.6.
            const float margin = p.shadowWidth / 2.0f + 0.6f;
            for (const auto& end : { p.from, p.to })
                EXPECT_TRUE(inside(knobArea(i), { end.x - margin, end.y - margin, 2.0f * margin, 2.0f * margin }))
                    << i << " at " << step;
        }
}
} // namespace
} // namespace vx::view
