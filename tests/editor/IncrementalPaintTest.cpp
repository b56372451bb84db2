/*
 * Checks that the panel's partial repaints stay in step with its state across the two window
 * scales. The fixture captures every area the panel asks to repaint through its repaintArea hook,
 * paints just those areas onto a persistent frame, and compares the frame with a fresh whole
 * paint. The test drives the processor's sequencer, controller and parameters and the panel's
 * mouse handlers one step at a time; after each step one tick must bring the frame level with the
 * whole paint, and a second tick must ask for nothing.
 */
#include "Geometry.h"
#include "Keys.h"
#include "ProcessorAccess.h"
#include "VexmorPanel.h"
#include "WindowScale.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The panel as the screen gets it: the first paint whole, then at every step only the areas it asked to repaint,
// painted onto the frame before. After every step the frame must equal a whole paint of the same state, pixel for
// pixel: a repaint that misses something, or an element skipped although it meets the clip, shows here.
struct IncrementalPaint : testing::TestWithParam<int>
{
    VexmorAudioProcessor processor;
    VexmorPanel panel { processor.surface() };
    juce::Image frame;
    // Areas requested since the last paintAsked; the frame only ever receives paint inside them.
    juce::RectangleList<int> asked;
    // The pixel position of the last mouseDown, reused by mouseUp and as each event's down
    // position.
    juce::Point<float> down;

    IncrementalPaint()
    {
        const auto size = vxgeo::windowSize(GetParam());
        panel.setSize(size.w, size.h);
        panel.repaintArea = [this](juce::Rectangle<int> area) { asked.add(area); };
        frame = juce::Image(juce::Image::RGB, size.w, size.h, true);
    }

    // What each tick of the processor's timer does for the panel.
    void tick()
    {
        // The test expects one tick to bring a turned knob and every other change onto the frame,
        // so both calls run on each tick.
        panel.noticeKnobMoves();
        panel.repaintChanges();
    }

    // Paints the areas asked for onto the frame, as the window's repaint does.
    void paintAsked()
    {
        // With nothing asked for, the frame is left as it was.
        if (asked.isEmpty())
            return;
        juce::Graphics g(frame);
        // Clipping to the asked areas keeps every other pixel from earlier frames, so an area the
        // panel failed to ask for stays stale and shows in differingPixels.
        g.reduceClipRegion(asked);
        panel.paintEntireComponent(g, true);
        asked.clear();
    }

    juce::Image whole()
    {
        // A fresh image painted without any clip serves as the reference.
        juce::Image image(juce::Image::RGB, frame.getWidth(), frame.getHeight(), true);
        juce::Graphics g(image);
        panel.paintEntireComponent(g, true);
        return image;
    }

    // Counts pixels where frame and reference differ; both have the panel's size.
    int differingPixels()
    {
        const juce::Image reference = whole();
        const juce::Image::BitmapData a(frame, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b(reference, juce::Image::BitmapData::readOnly);
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                n += a.getPixelColour(x, y) != b.getPixelColour(x, y);
        return n;
    }

    juce::MouseEvent event(juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &panel, &panel, now, down, now, 1, false);
    }
    void mouseDown(float x, float y)
    {
        // Converts design units to pixels for the current scale.
        const float k = static_cast<float>(panel.getWidth()) / vxgeo::designWidth;
        down = { x * k, y * k };
        panel.mouseDown(event(down));
    }
    void mouseUp() { panel.mouseUp(event(down)); }
    void mouseDownOnKey(int key)
    {
        const auto r = vxgeo::anyKeyRect(key);
        mouseDown(r.centreX(), r.centreY());
    }

    void setParameter(const char* id, float value)
    {
        // The value is normalised to 0..1 and goes through the host-notifying path, as a host's or
        // knob's change would.
        instanceOf(processor).parameters.getParameter(id)->setValueNotifyingHost(value);
    }
};

struct Step
{
    // Printed with a failing expectation to name the step.
    const char* name;
    std::function<void(IncrementalPaint&)> act;
};

TEST_P(IncrementalPaint, RepaintingWhatChangedGivesTheWholePicture)
{
    // The steps change the processor's sequencer and controller directly, as playback and the
    // controller would.
    auto& seq = instanceOf(processor).sequencer();
    auto& control = instanceOf(processor).control();
    const Step steps[] = {
        { "at rest", [](IncrementalPaint&) {} },
        { "playing step 1",
          [&](IncrementalPaint&)
          {
              seq.playing = true;
              seq.shownStep = 0;
          } },
        { "step 2", [&](IncrementalPaint&) { seq.shownStep = 1; } },
        { "a knob turned shows on the LED", [](IncrementalPaint& t) { t.setParameter("bd_level", 0.2f); } },
        { "a tune turned", [](IncrementalPaint& t) { t.setParameter("sd_tune", 0.9f); } },
        { "a message", [&](IncrementalPaint&) { control.show("SAVED"); } },
        { "STEP WRITE, INSTRUMENT SELECT held down",
          [&](IncrementalPaint& t)
          {
              control.setMode(vx::Mode::stepWrite);
              t.mouseDownOnKey(vx::keys::instrumentSelect);
          } },
        { "released", [](IncrementalPaint& t) { t.mouseUp(); } },
        { "the armed key and the instrument's steps blink",
          [&](IncrementalPaint&)
          {
              // Eight controller ticks advance the blinking so its change must be repainted.
              for (int i = 0; i < 8; ++i)
                  control.tick();
          } },
        { "step key 3 picks the Snare Drum, held down",
          [](IncrementalPaint& t) { t.mouseDownOnKey(vx::keys::step1 + 2); } },
        { "released", [](IncrementalPaint& t) { t.mouseUp(); } },
        { "SCALE",
          [](IncrementalPaint& t)
          {
              t.mouseDownOnKey(vx::keys::scale);
              t.mouseUp();
          } },
        { "the next preset's arrow held down", [](IncrementalPaint& t) { t.mouseDown(1320.0f, 233.0f); } },
        { "released", [](IncrementalPaint& t) { t.mouseUp(); } },
        { "SYNC held down", [](IncrementalPaint& t) { t.mouseDown(1089.0f, 84.0f); } },
        { "SYNC released: following the DAW", [](IncrementalPaint& t) { t.mouseUp(); } },
        { "the MIDI page opens",
          [](IncrementalPaint& t)
          {
              t.mouseDown(1297.0f, 84.0f);
              t.mouseUp();
              // The framework paints a child that appears.
              t.asked.add(t.panel.midiPage()->getBounds());
          } },
        { "steps and a knob move under the page",
          [&](IncrementalPaint& t)
          {
              seq.shownStep = 5;
              t.setParameter("volume", 0.1f);
          } },
        { "the MIDI page closes",
          [](IncrementalPaint& t)
          {
              t.mouseDown(1297.0f, 84.0f);
              t.mouseUp();
          } },
        { "stopped", [&](IncrementalPaint&) { seq.playing = false; } },
    };

    // The frame starts blank, so the first tick must ask for the whole panel.
    tick();
    paintAsked();
    ASSERT_EQ(differingPixels(), 0);
    for (const auto& step : steps)
    {
        // Each step acts, then one tick and one partial paint must reproduce the whole picture.
        step.act(*this);
        tick();
        paintAsked();
        EXPECT_EQ(differingPixels(), 0) << step.name;
        // Nothing moves until the machine does.
        tick();
        // A second tick with nothing changed must ask for no area.
        EXPECT_TRUE(asked.isEmpty()) << step.name;
        // Cleared so a leftover request from a failed step does not carry into the next.
        asked.clear();
    }
}

// Two scales, so rounding of areas to pixels is checked below and above the design size.
INSTANTIATE_TEST_SUITE_P(Scales, IncrementalPaint, testing::Values(75, 150));
} // namespace
