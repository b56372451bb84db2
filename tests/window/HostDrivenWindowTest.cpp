// A window of the framework's on a real X server (the test runs under Xvfb) whose message loop is driven as a
// plug-in host drives it on Linux: the host polls the file descriptors the framework registers and calls back for
// each one that is readable, and the framework never runs a loop of its own. What the window paints is read back
// from the X server through a connection of the test's own, with no input event on the way.
#include <juce_gui_basics/juce_gui_basics.h>

// What a VST3 host's run loop reaches: the framework's file descriptors and their callbacks (it needs the above).
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include "HostWindow.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The host's run loop: waits on the framework's file descriptors and hands each readable one back, as a host does
// through its run loop (a VST3 host's IRunLoop).
void runHostLoopFor(
    milliseconds duration, const std::function<bool()>& done = [] { return false; })
{
    const auto end = Clock::now() + duration;
    while (!done())
    {
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return;
        std::vector<pollfd> fds;
        for (int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            fds.push_back({ fd, POLLIN, 0 });
        if (poll(fds.data(), fds.size(), static_cast<int>(std::min<long>(left, 10))) <= 0)
            continue;
        for (const auto& fd : fds)
            if (fd.revents != 0)
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(fd.fd);
    }
}

struct Swatch final : juce::Component
{
    juce::Colour colour = juce::Colours::black;
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
};

// Changes the swatch's colour once from a timer, as the panel repaints what changed on the processor's tick.
struct Painter final : juce::Timer
{
    Swatch& swatch;
    juce::Colour next;
    explicit Painter(Swatch& s) : swatch(s) {}
    void timerCallback() override
    {
        stopTimer();
        swatch.colour = next;
        swatch.repaint(10, 10, 20, 20);
    }
};

// The swatch inside a host's window, as the plug-in's window inside a DAW's.
class HostDrivenWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.connected()) << "needs an X server (run under xvfb-run)";
        swatch.setOpaque(true);
        swatch.setBounds(0, 0, 200, 150);
        swatch.addToDesktop(0, reinterpret_cast<void*>(host.handle()));
        swatch.setVisible(true);
        ASSERT_NE(swatch.getPeer(), nullptr);
        ASSERT_TRUE(shows(juce::Colours::black, milliseconds(3000)));
    }

    void TearDown() override { swatch.removeFromDesktop(); }

    // Whether the host's window shows the colour where the swatch repaints within the time, the host's loop running
    // meanwhile.
    bool shows(juce::Colour colour, milliseconds atMost)
    {
        const auto there = [&] { return host.pixel(20, 20) == (colour.getARGB() & 0xffffffu); };
        runHostLoopFor(atMost, there);
        return there();
    }

    HostWindow host { 200, 150 };
    Swatch swatch;
};

// A window with nothing left to paint rests its vblank timer, which hands out the repaints; a repaint asked for then
// must wake it and reach the screen with no input event to help (one took about 55 ms here: the tick's 33, a vblank
// period and the next, which sends the frame).
TEST_F(HostDrivenWindow, ARepaintAskedWhileTheWindowRestsReachesTheScreen)
{
    Painter painter(swatch);
    for (const auto colour : { juce::Colours::red, juce::Colours::green, juce::Colours::blue, juce::Colours::white })
    {
        runHostLoopFor(milliseconds(200)); // nothing left to paint: the vblank timer rests
        painter.next = colour;
        painter.startTimer(33);
        const auto start = Clock::now();
        EXPECT_TRUE(shows(colour, milliseconds(1000)))
            << colour.toDisplayString(false) << " not shown after "
            << std::chrono::duration_cast<milliseconds>(Clock::now() - start).count() << " ms";
    }
}
} // namespace
