#include "VexmorPanel.h"

#include "BinaryData.h"
#include "PanelChanges.h"
#include "PanelDrawing.h"

#include <utility>

VexmorPanel::VexmorPanel(vx::PanelSurface& s)
    : surface(s),
      // Every editor of the process shares one decoded picture while the image cache holds it.
      image(juce::ImageCache::getFromMemory(BinaryData::panel_jpg, BinaryData::panel_jpgSize)),
      typeface(juce::Typeface::createSystemTypefaceFor(BinaryData::VT323Regular_ttf,
                                                       static_cast<size_t>(BinaryData::VT323Regular_ttfSize)))
{
    setOpaque(true);
    // The panel takes the keyboard when clicked (a click on a control gives it to the control): Tab then enters the
    // controls, and the keys it does not use go on.
    setWantsKeyboardFocus(true);
    repaintArea = [this](juce::Rectangle<int> area) { repaint(area); };
    startFileDrag = [this](const juce::StringArray& files)
    {
        // Without a native window there is no desktop to drag to.
        return getPeer() != nullptr && performExternalDragDropOfFiles(files, false, this);
    };
    announce = [](const juce::String& text)
    { juce::AccessibilityHandler::postAnnouncement(text, juce::AccessibilityHandler::AnnouncementPriority::medium); };
    buildControlComponents();
    // A later editor takes the callbacks over; whichever panel goes first empties them.
    surface.setDialogs({ [this] { showRename(); }, [this] { showPresetMenu(); } });
    surface.addTickListener(*this);
}

VexmorPanel::~VexmorPanel()
{
    surface.removeTickListener(*this);
    surface.setDialogs({});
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

void VexmorPanel::afterTick()
{
    noticeKnobMoves();
    const auto now = snapshot();
    repaintDifferences(vx::view::panelFace(now));
    tellReaders(now);
}

std::unique_ptr<juce::AccessibilityHandler> VexmorPanel::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::group);
}

vx::view::PanelSnapshot VexmorPanel::snapshot() const
{
    auto s = surface.snapshot();
    s.readoutKnob = readoutKnob;
    s.readoutShowing = juce::Time::getMillisecondCounter() < readoutUntil;
    s.held = { pressedKey, prevPressed, nextPressed, syncPressed, outputPressed, midiPressed };
    if (midiPanel != nullptr && midiPanel->isVisible())
        s.openPage = midiPanel->page ? 1 : 0;
    s.focusRing = focusRingShown ? keyboardFocus : -1;
    return s;
}

juce::Rectangle<int> VexmorPanel::windowArea(const vxgeo::R& area) const
{
    const float k = static_cast<float>(getWidth()) / vxgeo::designWidth;
    return juce::Rectangle<float>(area.x * k, area.y * k, area.w * k, area.h * k).getSmallestIntegerContainer();
}

void VexmorPanel::repaintChanges()
{
    repaintDifferences(vx::view::panelFace(snapshot()));
}

void VexmorPanel::repaintDifferences(const vx::view::PanelFace& face)
{
    const auto before = std::exchange(shown, face);
    if (!before)
        return repaintArea(getLocalBounds());
    // The open MIDI page hides the panel under it and paints itself when what it shows changes; closing it repaints
    // everything. Only the page's outermost pixels, where its edges are smoothed, let the panel shine through (and
    // under its rounded corners nothing changes).
    juce::Rectangle<int> page;
    if (midiPanel != nullptr && midiPanel->isVisible())
        page = midiPanel->getBounds().reduced(1);
    for (const auto& area : vx::view::changedAreas(*before, face))
    {
        juce::RectangleList<int> visible(windowArea(area));
        visible.subtract(page);
        for (const auto& r : visible)
            repaintArea(r);
    }
}
