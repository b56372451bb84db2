#include "Geometry.h"
#include "MachineSnapshot.h"
#include "PluginEditor.h"
#include "PresetFolder.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <random>
#include <thread>

// The open panel on the message thread (its timers, the processor's timer, a headless paint of the window with the
// MIDI page over the panel, and in the second case the mouse) while the audio thread plays a factory preset with MIDI
// in and out and a host thread restores states and selects programs. Built with ThreadSanitizer (the "tsan" preset)
// these show any unguarded sharing between the panel and the other two; in the normal build they check that nothing
// breaks.
namespace
{
constexpr int hostRounds = 30;
// The panel's own steps the host thread waits for at least: a second of its 30 frames a second.
constexpr int panelFrames = 30;
constexpr int userSlot = 20;
constexpr int blocksPerProgramChange = 16;
constexpr int midiProgram = 3;

// The window at its smallest, which paints fastest; what the panel reads does not depend on its size.
juce::AudioProcessorEditor* smallestEditor(VexmorAudioProcessor& p)
{
    instanceOf(p).session().editorScale.store(vx::SessionState::minEditorScale);
    return p.createEditor();
}

class PanelConcurrency : public testing::Test
{
protected:
    PanelConcurrency()
    {
        auto& p = fx.processor;
        instanceOf(p).midiSettings().out = true;
        p.setCurrentProgram(0);
        stateA = stateOf(p);
        p.setCurrentProgram(4);
        stateB = stateOf(p);
        EXPECT_TRUE(instanceOf(p).slots().saveSlot(userSlot, "user"));
        instanceOf(p).sequencer().startRequest.store(true);
        panel.openMidiPanel();

        for (int i = 0; i < vx::numInstruments; ++i)
            midiIn.addEvent(noteOn(1, vx::MidiSettings::defaultNotes[static_cast<std::size_t>(i)], 100), 20 * i);
        midiIn.addEvent(juce::MidiMessage::controllerEvent(1, 21, 90), fx.block / 2);
        withProgramChange = midiIn;
        withProgramChange.addEvent(juce::MidiMessage::programChange(1, midiProgram), fx.block - 1);
    }

    // Plays until told to stop; every sample stays finite and bounded, and the machine's own MIDI comes out.
    void play(const std::atomic<bool>& stop)
    {
        for (int b = 0; !stop.load(); ++b)
        {
            for (const auto& channel :
                 fx.render(fx.block, b % blocksPerProgramChange == 0 ? withProgramChange : midiIn))
                for (float x : channel)
                    if (!std::isfinite(x) || std::abs(x) > 1.0f)
                        badSamples.fetch_add(1);
            midiOut.fetch_add(fx.output.getNumEvents());
        }
    }

    void hostCalls(std::atomic<bool>& stop)
    {
        auto& p = fx.processor;
        for (int round = 0; round < hostRounds || panelSteps.load() < panelFrames; ++round)
        {
            restore(p, round % 2 == 0 ? stateA : stateB);
            p.setCurrentProgram(round % 3 == 0 ? userSlot : round % 7);
            juce::MemoryBlock saved;
            p.getStateInformation(saved);
            (void)p.getProgramName(round % vx::PresetBank::numSlots);
        }
        stop.store(true);
    }

    // This thread is the message thread: the timers that are due (the processor's, the panel's and the page's),
    // then what the mouse does, then the window painted as its screen would be, until the host thread is done.
    template <typename Mouse> void runPanel(const std::atomic<bool>& stop, Mouse&& mouse)
    {
        for (int step = 0; !stop.load(); ++step)
        {
            juce::Timer::callPendingTimersSynchronously();
            mouse(step);
            (void)editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
            panelSteps.store(step + 1);
        }
    }

    template <typename Mouse> void runAllThree(Mouse&& mouse)
    {
        std::atomic<bool> stop { false };
        std::thread audio([&] { play(stop); });
        std::thread host([&] { hostCalls(stop); });
        runPanel(stop, mouse);
        host.join();
        audio.join();
        EXPECT_EQ(badSamples.load(), 0);
        EXPECT_GT(midiOut.load(), 0);
    }

    juce::MouseEvent event(juce::Component& c, juce::Point<float> at, juce::Point<float> down) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &c, &c, now, down, now, 1, at != down);
    }

    // A click at a point in the component's pixels, dragged by dy pixels before it is let go.
    void click(juce::Component& c, juce::Point<float> at, float dy = 0.0f)
    {
        c.mouseDown(event(c, at, at));
        if (dy != 0.0f)
            c.mouseDrag(event(c, at.translated(0.0f, dy), at));
        c.mouseUp(event(c, at.translated(0.0f, dy), at));
    }

    // A click on the panel at a point in design units, dragged by dy pixels.
    void clickPanel(float x, float y, float dy = 0.0f)
    {
        const float scale = static_cast<float>(panel.getWidth()) / vxgeo::designWidth;
        click(panel, { x * scale, y * scale }, dy);
    }
    void clickPanel(const vxgeo::R& r) { clickPanel(r.centreX(), r.centreY()); }

    // The MIDI keycap closes the MIDI page, and switches the OUTPUTS page to it.
    void closePage()
    {
        while (panel.midiPage() != nullptr)
            clickPanel(vxgeo::midiKeycap);
    }

    PresetFolder folder;
    ProcessorFixture fx;
    std::unique_ptr<juce::AudioProcessorEditor> editor { smallestEditor(fx.processor) };
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));
    juce::MemoryBlock stateA;
    juce::MemoryBlock stateB;
    juce::MidiBuffer midiIn;
    juce::MidiBuffer withProgramChange;
    std::atomic<int> badSamples { 0 };
    std::atomic<int> midiOut { 0 };
    std::atomic<int> panelSteps { 0 };
};
} // namespace

TEST_F(PanelConcurrency, ThePanelReadsAndPaintsWhileTheAudioThreadPlaysAndAHostThreadRestores)
{
    runAllThree([](int) {});
}

TEST_F(PanelConcurrency, ThePanelsClicksDriveTheControllerAlongside)
{
    // Keys, knob drags, the screen's arrows and the SYNC keycap with the page closed, the MIDI and OUTPUTS pages'
    // controls with it open, in an order drawn from a fixed seed.
    std::mt19937 random { 24 };
    runAllThree(
        [&](int)
        {
            const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
            switch (pick(6))
            {
            case 0:
            case 1:
                closePage();
                clickPanel(vxgeo::anyKeyRect(pick(vxgeo::numKeys)));
                break;
            case 2:
            {
                closePage();
                const auto& knob = vxgeo::knobs[static_cast<std::size_t>(pick(vxgeo::numKnobs))];
                clickPanel(knob.cx, knob.cy, static_cast<float>(pick(41) - 20));
                break;
            }
            case 3:
            {
                closePage();
                const vxgeo::Point targets[] = { vxgeo::prevArrow,
                                                 vxgeo::nextArrow,
                                                 { vxgeo::syncKeycap.centreX(), vxgeo::syncKeycap.centreY() } };
                const auto& target = targets[pick(3)];
                clickPanel(target.x, target.y);
                break;
            }
            default:
            {
                if (panel.midiPage() == nullptr)
                    clickPanel(pick(2) == 0 ? vxgeo::midiKeycap : vxgeo::outputKeycap);
                auto& page = *panel.midiPage();
                click(page, { static_cast<float>(pick(static_cast<unsigned>(page.getWidth()))),
                              static_cast<float>(pick(static_cast<unsigned>(page.getHeight()))) });
            }
            }
        });
}
