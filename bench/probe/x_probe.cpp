// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program under an X server and times it from the X server's own
// events: exec to the window mapped, exec to the first frame (the window's
// middle pixel turns from black to the colour given), then peak memory and
// threads; with --presses N, presses the left button N times on a message
// menu's "About" and on its box's Ok, and times each press to the box shown
// and to the box gone; with --flashes N, presses N times in the middle of
// a window that turns white while the button is down (the minimal SDL2
// program's), and times each press to the white shown.
//
//   x_probe [--frame RRGGBB] [--presses N | --flashes N] -- PROGRAM [ARGS...]
//
// Prints "key value" lines. Uses only Xlib and XTest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "x_probe: %s\n", what);
    std::exit(1);
}

[[noreturn]] void fail(pid_t child, const char* what) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    die(what);
}

// A window that went away between two requests is no reason to stop.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

struct Window640 {
    Display* dpy;
    Window win;
    int x = 0, y = 0, w = 0, h = 0;  // on the root window
    // The window point of a surface pixel, as the game letterboxes it.
    void surfaceToRoot(int sx, int sy, int& rx, int& ry) const {
        const double scale = std::min(w / 640.0, h / 480.0);
        const int vw = int(640 * scale), vh = int(480 * scale);
        rx = x + (w - vw) / 2 + int((sx + 0.5) * scale);
        ry = y + (h - vh) / 2 + int((sy + 0.5) * scale);
    }
    unsigned long pixelAt(int sx, int sy) const {
        int rx, ry;
        surfaceToRoot(sx, sy, rx, ry);
        XImage* img = XGetImage(dpy, win, rx - x, ry - y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return ~0ul;
        const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
        XDestroyImage(img);
        return p;
    }
    void locate() {
        XWindowAttributes a;
        XGetWindowAttributes(dpy, win, &a);
        Window child;
        XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
        w = a.width;
        h = a.height;
    }
};

// Waits until the pixel turns (or stops being) the colour; the time taken, or -1 after the limit.
double waitForPixel(const Window640& w, int sx, int sy, unsigned long colour, bool is, double limitMs) {
    const auto t = Clock::now();
    while (msSince(t) < limitMs) {
        if ((w.pixelAt(sx, sy) == colour) == is) return msSince(t);
        usleep(100);  // a tenth of a millisecond: the presses answered take one or two
    }
    return -1;
}

std::string statusField(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) {
            const auto v = line.find_first_not_of(" \t", std::strlen(field));
            return line.substr(v, line.find_first_of(" \t", v) - v);
        }
    return "?";
}

void click(Display* dpy, int rx, int ry, bool down) {
    XTestFakeMotionEvent(dpy, -1, rx, ry, 0);
    XTestFakeButtonEvent(dpy, 1, down, 0);
    XFlush(dpy);
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long frameColour = 0x555555;
    bool anyColour = false;  // --frame any: the first pixel that is not black
    int presses = 0, flashes = 0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--frame") && i + 1 < argc) {
            anyColour = !std::strcmp(argv[++i], "any");
            frameColour = anyColour ? 0 : std::strtoul(argv[i], nullptr, 16);
        } else if (!std::strcmp(argv[i], "--presses") && i + 1 < argc) {
            presses = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--flashes") && i + 1 < argc) {
            flashes = std::atoi(argv[++i]);
        }
    }
    if (i + 1 >= argc) die("usage: x_probe [--frame RRGGBB] [--presses N | --flashes N] -- PROGRAM [ARGS...]");
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) die("no X display");
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[i + 1], argv + i + 1);
        _exit(127);
    }
    // SDL may map a window, destroy it and map another (to give it a GL
    // visual): the window that counts is the one that shows the first frame.
    Window640 w{dpy, 0};
    double mapped = -1, firstFrame = -1;
    while (firstFrame < 0 && msSince(start) < 10000) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.event == root) {
                mapped = msSince(start);
                w.win = e.xmap.window;
                w.locate();
            } else if (e.type == DestroyNotify && e.xdestroywindow.window == w.win) {
                w.win = 0;
            }
        }
        if (w.win) {
            const unsigned long p = w.pixelAt(320, 300);
            if (anyColour ? (p != 0 && p != ~0ul) : p == frameColour) firstFrame = msSince(start);
        }
        if (firstFrame < 0) usleep(1000);
    }
    if (mapped < 0) fail(pid, "no window was mapped within 10 s");
    std::printf("mapped_ms %.1f\nfirst_frame_ms %.1f\n", mapped, firstFrame);
    usleep(1500 * 1000);
    std::printf("threads %s\n", statusField(pid, "Threads:").c_str());

    std::vector<double> times, openTimes;
    for (int n = 0; n < presses; ++n) {
        // Open the About box: hold "About" until its frame shows.
        int rx, ry;
        w.surfaceToRoot(560, 465, rx, ry);
        click(dpy, rx, ry, true);
        const double opened = waitForPixel(w, 170, 60, 0xFFFFFF, true, 3000);
        click(dpy, rx, ry, false);
        if (opened < 0) fail(pid, "the About box did not open");
        openTimes.push_back(opened);
        usleep(100 * 1000);
        // Press its Ok bar and time the box's going.
        w.surfaceToRoot(319, 80, rx, ry);
        click(dpy, rx, ry, true);
        times.push_back(waitForPixel(w, 170, 60, 0xFFFFFF, false, 3000));
        usleep(50 * 1000);
        click(dpy, rx, ry, false);
        usleep(1200 * 1000);  // the main loop's pass
    }
    // Press on the menu's "About" to the box shown (the dispatch loop's reading),
    // and press on the box's Ok to the box gone (a box's busy reading).
    const auto report = [](const char* name, std::vector<double> t) {
        if (t.empty()) return;
        std::sort(t.begin(), t.end());
        std::printf("%s_median_ms %.1f\n%s_worst_ms %.1f\n", name, t[t.size() / 2], name, t.back());
    };
    std::vector<double> flashTimes;
    for (int n = 0; n < flashes; ++n) {
        int rx, ry;
        w.surfaceToRoot(320, 240, rx, ry);
        click(dpy, rx, ry, true);
        flashTimes.push_back(waitForPixel(w, 320, 300, 0xFFFFFF, true, 3000));
        usleep(50 * 1000);
        click(dpy, rx, ry, false);
        waitForPixel(w, 320, 300, 0xFFFFFF, false, 3000);
        usleep(100 * 1000);
    }
    report("press_flash", flashTimes);
    report("press_menu", openTimes);
    report("press_box", times);
    std::printf("peak_rss_kib %s\n", statusField(pid, "VmHWM:").c_str());
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(dpy);
    return 0;
}
