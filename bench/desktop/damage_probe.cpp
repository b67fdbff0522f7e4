// Times what a player sees in an X window, by the X server's own damage reports.
//   damage_probe launch RESULT_FILE -- COMMAND [ARGS...]
//       starts COMMAND and writes "PID WINDOW FIRST_DAMAGE_S FIRST_PICTURE_S" to RESULT_FILE:
//       the times from just before the start to the first damage on a new top-level window and
//       to the first damage that leaves a picture that is not all black; then waits for COMMAND
//       to end and ends with its status (RESULT_FILE says "failed" if no picture came).
//   damage_probe click WINDOW X Y [HOLD_MS [PRESS_FILE]]
//       moves the pointer to X, Y in WINDOW, waits until the window has drawn nothing for
//       300 ms, presses the left button through XTest and lets it go HOLD_MS (default 80)
//       later, and prints the milliseconds from the press to the first damage on the window;
//       with PRESS_FILE, writes there the steady clock's time of the press in seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int damageEventBase = 0;

// A window that goes away or is not yet viewable while it is looked at is no error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "damage_probe: cannot open the display\n");
        std::exit(2);
    }
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &errorBase)) {
        std::fprintf(stderr, "damage_probe: the display has no damage extension\n");
        std::exit(2);
    }
    XSetErrorHandler(ignoreErrors);
    return display;
}

// Waits for the display's next event until the deadline; false when it passes first.
bool waitForEvent(Display* display, Clock::time_point deadline, XEvent& event) {
    while (XPending(display) == 0) {
        const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left_ms <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left_ms) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

bool isDamage(const XEvent& event) { return event.type == damageEventBase + XDamageNotify; }

// Whether the window holds anything but black: a fresh window, or a renderer's first clear,
// is no picture yet.
bool showsPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < image->height && !found; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if ((XGetPixel(image, x, y) & 0xffffff) != 0) {
                found = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

int launch(const char* resultPath, char** command) {
    Display* display = openDisplay();
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("damage_probe: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::perror("damage_probe: exec");
        _exit(127);
    }

    // Every new top-level window is watched: a renderer may put its picture in a window that
    // replaces the first one.
    std::map<Window, Damage> watched;
    double firstDamage_s = -1;
    double firstPicture_s = -1;
    Window pictureWindow = 0;
    const auto deadline = start + std::chrono::seconds(20);
    XEvent event;
    while (firstPicture_s < 0 && waitForEvent(display, deadline, event)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            watched[event.xcreatewindow.window] =
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (isDamage(event)) {
            const double at_s = secondsSince(start);
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (firstDamage_s < 0) firstDamage_s = at_s;
            if (showsPicture(display, damage.drawable)) {
                firstPicture_s = at_s;
                pictureWindow = damage.drawable;
            } else {
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "damage_probe: %s ended before it showed a picture\n", command[0]);
            break;
        }
    }
    for (const auto& [window, damage] : watched) XDamageDestroy(display, damage);
    XCloseDisplay(display);

    if (FILE* result = std::fopen(resultPath, "w")) {
        if (firstPicture_s < 0) {
            std::fprintf(result, "failed\n");
        } else {
            std::fprintf(result, "%d 0x%lx %.4f %.4f\n", static_cast<int>(child), pictureWindow, firstDamage_s,
                         firstPicture_s);
        }
        std::fclose(result);
    }
    if (firstPicture_s < 0) kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads the window's damage until it has been quiet for the given time (or a long limit).
void waitUntilQuiet(Display* display, int quiet_ms) {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    XEvent event;
    while (Clock::now() < limit && waitForEvent(display, Clock::now() + std::chrono::milliseconds(quiet_ms), event)) {
    }
}

int click(Window window, int x_px, int y_px, int hold_ms, const char* pressFile) {
    Display* display = openDisplay();
    int screenX_px = 0;
    int screenY_px = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), x_px, y_px, &screenX_px, &screenY_px,
                               &child)) {
        std::fprintf(stderr, "damage_probe: no window 0x%lx on this display\n", window);
        return 2;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX_px, screenY_px, CurrentTime);
    XFlush(display);
    waitUntilQuiet(display, 300);

    const auto pressed = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    const auto releaseAt = pressed + std::chrono::milliseconds(hold_ms);
    const auto limit = pressed + std::chrono::seconds(5);
    double firstChange_ms = -1;
    bool released = false;
    XEvent event;
    while (firstChange_ms < 0 || !released) {
        const auto now = Clock::now();
        if (!released && now >= releaseAt) {
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
            released = true;
            continue;
        }
        if (now >= limit) break;
        const auto until = released ? limit : releaseAt;
        if (waitForEvent(display, until, event) && isDamage(event) && firstChange_ms < 0) {
            firstChange_ms = secondsSince(pressed) * 1000;
        }
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (pressFile) {
        if (FILE* file = std::fopen(pressFile, "w")) {
            std::fprintf(file, "%.6f\n", std::chrono::duration<double>(pressed.time_since_epoch()).count());
            std::fclose(file);
        }
    }
    if (firstChange_ms < 0) {
        std::fprintf(stderr, "damage_probe: the window did not change within 5 s of the press\n");
        return 1;
    }
    std::printf("%.3f\n", firstChange_ms);
    return 0;
}

void usage() {
    std::fprintf(stderr,
                 "usage: damage_probe launch RESULT_FILE -- COMMAND [ARGS...]\n"
                 "       damage_probe click WINDOW X Y [HOLD_MS [PRESS_FILE]]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "launch") == 0 && std::strcmp(argv[3], "--") == 0) {
        return launch(argv[2], argv + 4);
    }
    if (argc >= 5 && argc <= 7 && std::strcmp(argv[1], "click") == 0) {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        const int hold_ms = argc >= 6 ? std::atoi(argv[5]) : 80;
        return click(window, std::atoi(argv[3]), std::atoi(argv[4]), hold_ms, argc == 7 ? argv[6] : nullptr);
    }
    usage();
}
