/*
 * Opens its own connection to the X server, makes and maps a plain top-level window on the root,
 * and reads single pixels of that window back from the server. When the display cannot be opened,
 * both the constructor and the destructor do nothing.
 */
#include "HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

HostWindow::HostWindow(int width, int height) : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    // A desktop's programs have made these known to the server long before a plug-in opens; the framework only
    // looks them up.
    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom(display, name, False);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(display, window);
    // XSync waits until the server has handled the creation and the mapping, so the window exists
    // as soon as the constructor returns.
    XSync(display, False);
}

HostWindow::~HostWindow()
{
    if (display == nullptr)
        return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

std::optional<std::uint32_t> HostWindow::pixel(int x, int y) const
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return value;
}
