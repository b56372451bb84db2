#include "VexmorPanel.h"

#include "BinaryData.h"
#include "PanelDrawing.h"
#include "PluginProcessor.h"

VexmorPanel::VexmorPanel(VexmorAudioProcessor& p)
    : processor(p), reader(p),
      // Every editor of the process shares one decoded picture while the image cache holds it.
      image(juce::ImageCache::getFromMemory(BinaryData::panel_jpg, BinaryData::panel_jpgSize)),
      typeface(juce::Typeface::createSystemTypefaceFor(BinaryData::VT323Regular_ttf,
                                                       static_cast<size_t>(BinaryData::VT323Regular_ttfSize)))
{
    setOpaque(true);
    setWantsKeyboardFocus(false);
    startFileDrag = [this](const juce::StringArray& files)
    {
        // Without a native window there is no desktop to drag to.
        return getPeer() != nullptr && performExternalDragDropOfFiles(files, false, this);
    };
    // A later editor takes the callbacks over; whichever panel goes first empties them.
    processor.control().setDialogs({ [this] { showRename(); }, [this] { showPresetMenu(); } });
    startTimer(timerIntervalMs);
}

VexmorPanel::~VexmorPanel()
{
    processor.control().setDialogs({});
    endGesture();
    dialog.reset();
    midiPanel.reset();
}

vxgeo::Hit VexmorPanel::hitTest(juce::Point<float> p) const
{
    return vxgeo::hitTest(p.x, p.y, midiPanel != nullptr && midiPanel->isVisible());
}

juce::Font VexmorPanel::vtFont(float height) const
{
    return pixelFont(typeface, height);
}

void VexmorPanel::showKnobReadout(int knob)
{
    readoutKnob = knob;
    readoutUntil = juce::Time::getMillisecondCounter() + readoutMs;
}

void VexmorPanel::timerCallback()
{
    noticeKnobMoves();
    repaint();
}
