#include "BinaryData.h"
#include "PanelDrawing.h"
#include "PluginProcessor.h"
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
// One full repaint of the panel into an image at a window scale (percent), as the panel's 33 ms timer asks for:
// factory slot 1 playing in PTN PLAY. With cached halos the texts stay as they were; without, every halo is built
// again, as on the first paint after the window opens.
void paintPanel(benchmark::State& state, bool cached)
{
    VexmorAudioProcessor processor;
    processor.sequencer().playing = true;
    processor.sequencer().shownStep = 4;
    VexmorPanel panel(processor);
    const auto size = vxgeo::windowSize(static_cast<int>(state.range(0)));
    panel.setSize(size.w, size.h);
    juce::Image image(juce::Image::RGB, size.w, size.h, true);
    {
        juce::Graphics g(image);
        panel.paint(g);
    }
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
