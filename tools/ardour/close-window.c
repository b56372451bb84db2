// Asks a window to close, as a window manager does when its close button is clicked (WM_DELETE_WINDOW), for the
// X servers of the checks, which run no window manager: close-window WINDOW_ID
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    Display* display = argc == 2 ? XOpenDisplay(NULL) : NULL;
    if (display == NULL)
        return 2;
    XEvent event = { 0 };
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window) strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
