// Times how long a program takes to answer a window manager's ping (_NET_WM_PING), which its GUI thread answers
// between two of its own events: a stall of that thread shows as a late answer. For the X servers of the checks,
// which run no window manager:
//   ping-window WINDOW_ID SECONDS
// pings the window every 50 ms for SECONDS (or until it is killed with SIGTERM), prints the time of day of every
// answer that took longer than 250 ms and how long it took, then how many pings were answered and the slowest answers
// in milliseconds; a ping still unanswered at the end counts as the time it waited. Exits 2 on bad arguments or
// without a display.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum
{
    intervalMs = 50,
    lateMs = 250,
    slowestKept = 5
};

static volatile sig_atomic_t stopped = 0;
static void stop(int signal)
{
    (void)signal;
    stopped = 1;
}

static long nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Keeps the slowest answers, slowest first, and tells of a late one when it came.
static void keep(long* slowest, long ms)
{
    if (ms > lateMs)
    {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        struct tm local;
        localtime_r(&t.tv_sec, &local);
        printf("%02d:%02d:%02d.%03ld answered after %ld ms\n", local.tm_hour, local.tm_min, local.tm_sec,
               t.tv_nsec / 1000000, ms);
        fflush(stdout);
    }
    for (int i = 0; i < slowestKept; ++i)
        if (ms > slowest[i])
        {
            for (int j = slowestKept - 1; j > i; --j)
                slowest[j] = slowest[j - 1];
            slowest[i] = ms;
            return;
        }
}

int main(int argc, char** argv)
{
    Display* display = argc == 3 ? XOpenDisplay(NULL) : NULL;
    if (display == NULL)
        return 2;
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const long end = nowMs() + 1000 * atol(argv[2]);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer goes to the root window, as to a window manager.
    XSelectInput(display, root, SubstructureNotifyMask);

    signal(SIGTERM, stop);
    long slowest[slowestKept] = { 0 };
    int sent = 0, answered = 0;
    long sentAt = 0;
    Time stamp = 0; // tells this ping's answer from a late answer to an earlier one
    int waiting = 0;
    for (long now = nowMs(); now < end && !stopped; now = nowMs())
    {
        if (!waiting && now >= sentAt + intervalMs)
        {
            XEvent event = { 0 };
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = (long)ping;
            event.xclient.data.l[1] = (long)++stamp;
            event.xclient.data.l[2] = (long)window;
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            sentAt = now;
            waiting = 1;
            ++sent;
        }
        struct pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
        if (XPending(display) == 0)
            poll(&fd, 1, waiting ? 10 : (int)(sentAt + intervalMs - now));
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (waiting && event.type == ClientMessage && event.xclient.message_type == protocols &&
                (Atom)event.xclient.data.l[0] == ping && (Time)event.xclient.data.l[1] == stamp)
            {
                keep(slowest, nowMs() - sentAt);
                waiting = 0;
                ++answered;
            }
        }
    }
    if (waiting)
        keep(slowest, nowMs() - sentAt);
    printf("%d of %d pings answered; slowest (ms):", answered, sent);
    for (int i = 0; i < slowestKept && slowest[i] > 0; ++i)
        printf(" %ld", slowest[i]);
    printf("\n");
    XCloseDisplay(display);
    return 0;
}
