// Watches an area of the screen as the X server shows it, for the X servers of the checks:
//   watch-area X Y WIDTH HEIGHT SECONDS
// reads the area every 10 ms for SECONDS and prints how often it changed and the longest time it stood still in
// milliseconds ("changed 17 times; stood still at most 131 ms"). Two screenshots some time apart cannot tell a
// running light that stands still from one that came round to the same place; this can. Exits 2 on bad arguments or
// without a display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum
{
    intervalMs = 10
};

static long nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(int argc, char** argv)
{
    Display* display = argc == 6 ? XOpenDisplay(NULL) : NULL;
    if (display == NULL)
        return 2;
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const unsigned width = (unsigned)atoi(argv[3]), height = (unsigned)atoi(argv[4]);
    if (width == 0 || height == 0)
        return 2;
    const Window root = DefaultRootWindow(display);
    const size_t bytes = (size_t)width * height * sizeof(unsigned long);
    unsigned long* last = malloc(bytes);
    unsigned long* seen = malloc(bytes);
    if (last == NULL || seen == NULL)
        return 2;

    const long start = nowMs(), end = start + 1000 * atol(argv[5]);
    long changedAt = start, stillest = 0;
    int changes = 0, first = 1;
    for (long now = start; now < end; now = nowMs())
    {
        XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
        if (image == NULL)
            return 2;
        for (unsigned row = 0; row < height; ++row)
            for (unsigned column = 0; column < width; ++column)
                seen[row * width + column] = XGetPixel(image, (int)column, (int)row);
        XDestroyImage(image);
        if (!first && memcmp(seen, last, bytes) != 0)
        {
            if (now - changedAt > stillest)
                stillest = now - changedAt;
            changedAt = now;
            ++changes;
        }
        first = 0;
        unsigned long* swap = last;
        last = seen;
        seen = swap;
        const long next = now + intervalMs - nowMs();
        if (next > 0)
            nanosleep(&(struct timespec) { 0, next * 1000000 }, NULL);
    }
    if (nowMs() - changedAt > stillest)
        stillest = nowMs() - changedAt;
    printf("changed %d times; stood still at most %ld ms\n", changes, stillest);
    free(last);
    free(seen);
    XCloseDisplay(display);
    return 0;
}
