/*
 * Keeps the editor at the design aspect ratio, between the minimum and maximum window sizes, and
 * within the room left on the display it stands on. where supplies all the display maths: the
 * display's usable area and the editor's top-level window, frame included. room, largestOnDisplay
 * and moveOntoDisplay take away what the window adds around the editor, so only the editor is
 * sized. Off screen they fall back to maxWindow or to no move.
 */
#include "ScreenConstrainer.h"

ScreenConstrainer::ScreenConstrainer(const juce::Component& editor_) : editor(editor_)
{
    setSizeLimits(vxgeo::minWindow.w, vxgeo::minWindow.h, vxgeo::maxWindow.w, vxgeo::maxWindow.h);
    setFixedAspectRatio(vxgeo::aspectRatio);
}

void ScreenConstrainer::checkBounds(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                    const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft,
                                    bool stretchingBottom, bool stretchingRight)
{
    // Measures towards the near edge only when the top or left moves alone; a drag on both
    // opposite edges, or on neither, measures towards the far edges. The upper limit is set again
    // on every check because the room changes as the window moves.
    const auto fit = vxgeo::fitWindow(room(stretchingTop && !stretchingBottom, stretchingLeft && !stretchingRight));
    setSizeLimits(vxgeo::minWindow.w, vxgeo::minWindow.h, fit.w, fit.h);
    juce::ComponentBoundsConstrainer::checkBounds(bounds, previous, limits, stretchingTop, stretchingLeft,
                                                  stretchingBottom, stretchingRight);
}

bool ScreenConstrainer::where(juce::Rectangle<int>& area, juce::Rectangle<int>& window) const
{
    const auto* top = editor.getTopLevelComponent();
    auto* peer = top->getPeer();
    if (peer == nullptr)
        return false;
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(editor.getScreenBounds());
    if (display == nullptr)
        return false;
    area = display->userArea;
    window = top->getScreenBounds();
    if (const auto frame = peer->getFrameSizeIfPresent())
        window = frame->addedTo(window);
    return true;
}

vxgeo::Size ScreenConstrainer::largestOnDisplay() const
{
    juce::Rectangle<int> area, window;
    if (!where(area, window))
        return vxgeo::maxWindow;
    const auto self = editor.getScreenBounds();
    return vxgeo::fitWindow({ area.getWidth() - (window.getWidth() - self.getWidth()),
                              area.getHeight() - (window.getHeight() - self.getHeight()) });
}

juce::Point<int> ScreenConstrainer::moveOntoDisplay() const
{
    juce::Rectangle<int> area, window;
    if (!where(area, window))
        return {};
    // jmax keeps each upper bound at or past the area's origin, so a window larger than the area
    // gets pinned to its top-left corner instead of an inverted range.
    const auto inside = window.withPosition(
        juce::jlimit(area.getX(), juce::jmax(area.getX(), area.getRight() - window.getWidth()), window.getX()),
        juce::jlimit(area.getY(), juce::jmax(area.getY(), area.getBottom() - window.getHeight()), window.getY()));
    return inside.getPosition() - window.getPosition();
}

vxgeo::Size ScreenConstrainer::room(bool towardsTop, bool towardsLeft) const
{
    juce::Rectangle<int> area, window;
    if (!editor.isShowing() || !where(area, window))
        return vxgeo::maxWindow;
    const auto self = editor.getScreenBounds();
    // For example, growing right on an area whose right edge is 1920, with a frame 8 wider on the
    // right and the editor's left at 100, leaves a width of 1920 - 8 - 100 = 1812.
    const int w = towardsLeft ? self.getRight() - area.getX() - (self.getX() - window.getX())
                              : area.getRight() - (window.getRight() - self.getRight()) - self.getX();
    const int h = towardsTop ? self.getBottom() - area.getY() - (self.getY() - window.getY())
                             : area.getBottom() - (window.getBottom() - self.getBottom()) - self.getY();
    return { w, h };
}
