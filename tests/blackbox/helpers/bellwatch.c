/* Outside Wine: prints "ready", then one line "bell <Unix time in ms>" per X bell (XkbBellNotify) seen
   on $DISPLAY, for the given number of seconds or until it is stopped. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/time.h>
#include <time.h>

static long long nowMs(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return (long long)tv.tv_sec * 1000 + tv.tv_usec / 1000;
}

int main(int argc, char** argv) {
    int secs = argc > 1 ? atoi(argv[1]) : 10, ev, err, maj = XkbMajorVersion, min = XkbMinorVersion, opcode;
    Display* d = XkbOpenDisplay(NULL, &ev, &err, &maj, &min, &opcode);
    if (!d) {
        fprintf(stderr, "bellwatch: no X display\n");
        return 1;
    }
    XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(d, False);
    printf("ready\n");
    fflush(stdout);
    time_t end = time(NULL) + secs;
    while (time(NULL) < end) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ev && ((XkbEvent*)&e)->any.xkb_type == XkbBellNotify) {
                printf("bell %lld\n", nowMs());
                fflush(stdout);
            }
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval tv = {0, 20000};
        select(ConnectionNumber(d) + 1, &fds, 0, 0, &tv);
    }
    return 0;
}
