#pragma once

#include <cstdint>
#include <optional>

// The host's side of an embedded plug-in window, on a connection of its own to the X server: a mapped top-level
// window for the plug-in's window to live in, as a DAW's plug-in window is, and a reader of what it shows on the
// server, the plug-in's window included, whatever the plug-in's program still holds back.
class HostWindow
{
public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool connected() const { return display != nullptr; }
    unsigned long handle() const { return window; }
    // The pixel's colour as 0xRRGGBB, none when the window cannot be read.
    std::optional<std::uint32_t> pixel(int x, int y) const;

private:
    struct _XDisplay* display;
    unsigned long window = 0;
};
