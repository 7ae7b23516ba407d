// first_window: the start-up as a user sees it, from outside Wine. Starts a
// command on the host (`wine about.exe`) and times, on the host's monotonic
// clock, from the spawn to the first top-level X window of that process that
// the X server maps (viewable), told by its _NET_WM_PID. The X server reports
// each map as it happens (SubstructureNotify on the root), so there is no
// polling interval in the figure. Then the process is ended.
//
//   first_window [--timeout S] -- COMMAND [ARGS...]
//
// Prints "outside.window_ms MS" (-1 when no window came in time) and the
// window's size as "outside.window_size WxH". Built for the host by
// scripts/bench.sh (it needs only Xlib), not by the Windows build.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The process that made `w`, as Wine's X driver records it; -1 when unsaid.
long WindowPid(Display* d, Window w, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32 && items == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// A window that went away between its map and our look at it does not count.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

void EndProcess(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    double timeoutMs = 30000;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutMs = std::atof(argv[++i]) * 1000;
        else
            i = argc;
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: first_window [--timeout S] -- COMMAND [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "first_window: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True); // nothing from before the start

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        close(ConnectionNumber(d));
        execvp(argv[i], argv + i);
        _exit(127);
    }

    double shownMs = -1;
    int width = 0, height = 0;
    bool ended = false;
    while (shownMs < 0 && NowMs() - start < timeoutMs) {
        if (!XPending(d)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                ended = true; // without a window
                break;
            }
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != MapNotify || e.xmap.event != root) continue;
        const double at = NowMs();
        if (WindowPid(d, e.xmap.window, pidAtom) != pid) continue;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, e.xmap.window, &a) || a.map_state != IsViewable) continue;
        shownMs = at - start;
        width = a.width;
        height = a.height;
    }
    if (!ended) EndProcess(pid);
    XCloseDisplay(d);
    std::printf("outside.window_ms %.1f\n", shownMs);
    std::printf("outside.window_size %dx%d\n", width, height);
    return shownMs < 0 ? 1 : 0;
}
