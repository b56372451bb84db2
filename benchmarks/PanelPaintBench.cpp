#include "Accessibility.h"
#include "BinaryData.h"
#include "PanelChanges.h"
#include "PanelDrawing.h"
#include "ProcessorAccess.h"
#include "VexmorPanel.h"
#include "WindowScale.h"

#include <benchmark/benchmark.h>

// Empties the panel's halo caches, so that the next paint builds all twelve again.
struct VexmorPanelTestAccess
{
    static void dropHalos(VexmorPanel& panel)
    {
        panel.ledText = {};
        panel.screenKey = {};
        panel.miniText.fill({});
    }
};

namespace
{
// The panel at a window scale (percent) over factory slot 1 playing in PTN PLAY, painted once into its image.
struct PaintedPanel
{
    VexmorAudioProcessor processor;
    VexmorPanel panel { processor.surface() };
    juce::Image image;

    explicit PaintedPanel(int scale)
    {
        instanceOf(processor).sequencer().playing = true;
        instanceOf(processor).sequencer().shownStep = 4;
        const auto size = vxgeo::windowSize(scale);
        panel.setSize(size.w, size.h);
        image = juce::Image(juce::Image::RGB, size.w, size.h, true);
        juce::Graphics g(image);
        panel.paint(g);
    }
};

// One full repaint of the panel into an image, as a resize or a newly opened window asks for. With cached halos the
// texts stay as they were; without, every halo is built again, as on the first paint after the window opens.
void paintPanel(benchmark::State& state, bool cached)
{
    PaintedPanel painted(static_cast<int>(state.range(0)));
    auto& [processor, panel, image] = painted;
    for (auto _ : state)
    {
        if (!cached)
            VexmorPanelTestAccess::dropHalos(panel);
        juce::Graphics g(image);
        panel.paint(g);
        benchmark::DoNotOptimize(image.getPixelData());
    }
}

void BM_PanelPaintCachedHalos(benchmark::State& state)
{
    paintPanel(state, true);
}
void BM_PanelPaintUncachedHalos(benchmark::State& state)
{
    paintPanel(state, false);
}
BENCHMARK(BM_PanelPaintCachedHalos)->Arg(75)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPaintUncachedHalos)->Arg(75)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// A repaint of one area, as the window asks for when only it changed: a step lamp with its glow, or the screen.
// The picture is copied and the elements drawn only inside it.
void paintClipped(benchmark::State& state, const vxgeo::R& area)
{
    PaintedPanel painted(static_cast<int>(state.range(0)));
    auto& [processor, panel, image] = painted;
    const float k = static_cast<float>(image.getWidth()) / vxgeo::designWidth;
    const auto clip =
        juce::Rectangle<float>(area.x * k, area.y * k, area.w * k, area.h * k).getSmallestIntegerContainer();
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.reduceClipRegion(clip);
        panel.paint(g);
        benchmark::DoNotOptimize(image.getPixelData());
    }
}

void BM_PanelPaintOneLamp(benchmark::State& state)
{
    paintClipped(state, vx::view::lampArea(vxgeo::stepLamp(4, false)));
}
void BM_PanelPaintScreen(benchmark::State& state)
{
    paintClipped(state, vx::view::elementArea(vxgeo::screenWindow));
}
BENCHMARK(BM_PanelPaintOneLamp)->Arg(75)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelPaintScreen)->Arg(75)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// One tick of the panel's timer: the machine read, the face decided and compared with the one on screen, the
// changed areas asked for. At rest nothing changed; playing, the running light moved on by one step.
void panelTick(benchmark::State& state, bool moving)
{
    VexmorAudioProcessor processor;
    auto& seq = instanceOf(processor).sequencer();
    seq.playing = true;
    VexmorPanel panel(processor.surface());
    panel.setSize(1090, 871);
    int areas = 0;
    panel.repaintArea = [&areas](juce::Rectangle<int>) { ++areas; };
    panel.repaintChanges();
    int step = 0;
    for (auto _ : state)
    {
        if (moving)
            seq.shownStep = step = (step + 1) % vxgeo::numStepKeys;
        panel.repaintChanges();
    }
    benchmark::DoNotOptimize(areas);
}

void BM_PanelTickAtRest(benchmark::State& state)
{
    panelTick(state, false);
}
void BM_PanelTickStepMoved(benchmark::State& state)
{
    panelTick(state, true);
}
BENCHMARK(BM_PanelTickAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelTickStepMoved)->Unit(benchmark::kMicrosecond);

// What a tick adds for screen readers, the machine read once more as the tick reads it: the screen's news and the
// value of the focused control (a step key) told, while the running light moves on.
void BM_PanelReadersStepMoved(benchmark::State& state)
{
    VexmorAudioProcessor processor;
    auto& seq = instanceOf(processor).sequencer();
    seq.playing = true;
    auto& surface = processor.surface();
    VexmorPanel panel(surface);
    panel.setSize(1090, 871);
    const auto& controls = vxgeo::panelControls().controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == "STEP 5")
            panel.controlComponent(static_cast<int>(i)).focusGained(juce::Component::focusChangedByTabKey);
    int step = 0;
    for (auto _ : state)
    {
        seq.shownStep = step = (step + 1) % vxgeo::numStepKeys;
        panel.tellReaders(surface.snapshot());
    }
}
BENCHMARK(BM_PanelReadersStepMoved)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// The picture alone, scaled into the window: what every repaint costs before anything is drawn over it.
void BM_PanelPicture(benchmark::State& state)
{
    const juce::Image picture = juce::ImageCache::getFromMemory(BinaryData::panel_jpg, BinaryData::panel_jpgSize);
    const auto size = vxgeo::windowSize(static_cast<int>(state.range(0)));
    juce::Image image(juce::Image::RGB, size.w, size.h, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        paintPicture(g, picture, size.w);
        benchmark::DoNotOptimize(image.getPixelData());
    }
}
BENCHMARK(BM_PanelPicture)->Arg(75)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
} // namespace
