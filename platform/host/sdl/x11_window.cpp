#include "private/x11_window.hpp"

#include <SDL_syswm.h>

#if PCQUIZ_WINDOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#endif

namespace pc {

#if PCQUIZ_WINDOW_X11

namespace {

// SDL's display connection and the window's X id, where SDL's X11 driver shows it.
struct XWindowOf {
    Display* display = nullptr;
    Window id = 0;
};

XWindowOf xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// The values of the 32-bit property `name` of `window`, of type `type`; none when it has
// none (or the window is gone: the error is the caller's to trap).
std::vector<unsigned long> property32(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &left, &data) == Success &&
        data) {
        // Xlib hands 32-bit values over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        if (actualType == type && format == 32) values.assign(longs, longs + count);
        XFree(data);
    }
    return values;
}

bool errorTrapped = false;
int trapError(Display*, XErrorEvent*) {
    errorTrapped = true;
    return 0;
}

// The window being watched. Xlib's handlers are the process's, called on the thread that
// drives the display: the window's.
struct Watched {
    Display* display = nullptr;
    Window id = 0;  // none once the watch has ended
    Uint32 sdlId = 0;
    bool lost = false;  // the connection is gone: whatever is still done on it fails quietly
    bool told = false;
} watched;
// The handlers there were before this file's, for everything else.
XErrorHandler otherErrors = nullptr;
XIOErrorHandler otherIoErrors = nullptr;

void tellClosed() {
    if (watched.told) return;
    watched.told = true;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = watched.sdlId;
    SDL_PushEvent(&close);
}

// An error about the window itself means it is gone (no request of SDL's names a window it
// has not made): SDL's later calls on it fail the same way, and are let be. They come on
// SDL's second connection too, which wakes a wait for events with a message to the window.
int onError(Display* display, XErrorEvent* error) {
    if (watched.id != 0 && error->resourceid == watched.id) {
        tellClosed();
        return 0;
    }
    return otherErrors ? otherErrors(display, error) : 0;
}

bool lostWatched(Display* display) { return display == watched.display && (watched.id != 0 || watched.lost); }

// Xlib's own handler says the connection broke; a close says nothing.
int onIoError(Display* display) {
    if (lostWatched(display)) return 0;
    return otherIoErrors ? otherIoErrors(display) : 0;
}

// Returning, Xlib leaves the connection unusable but the process running: the run ends
// through the close.
void onIoErrorExit(Display* display, void*) {
    if (!lostWatched(display)) std::exit(1);  // as Xlib's own
    watched.lost = true;
    tellClosed();
}

}  // namespace

void takeXErrors() {
    // Once: a second window's start keeps the handlers there were before the first's.
    if (const XErrorHandler before = XSetErrorHandler(onError); before != onError) otherErrors = before;
    if (const XIOErrorHandler before = XSetIOErrorHandler(onIoError); before != onIoError) otherIoErrors = before;
}

bool fullScreenHonoured(SDL_Window* window) {
    const XWindowOf x = xWindowOf(window);
    if (!x.display) return true;
    // A window manager's window named and gone since raises an error: then there is none.
    XSync(x.display, False);
    errorTrapped = false;
    const XErrorHandler before = XSetErrorHandler(trapError);
    const Window root = DefaultRootWindow(x.display);
    const std::vector<unsigned long> manager = property32(x.display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // The manager's own window names itself too, so a name left by one that has ended does not count.
    bool honoured =
        manager.size() == 1 && property32(x.display, manager[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == manager;
    if (honoured) {
        const std::vector<unsigned long> supported = property32(x.display, root, "_NET_SUPPORTED", XA_ATOM);
        const Atom fullScreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
        honoured = std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
    }
    XSync(x.display, False);
    XSetErrorHandler(before);
    return honoured && !errorTrapped;
}

WindowGoneWatch::WindowGoneWatch(SDL_Window* window) {
    const XWindowOf x = xWindowOf(window);
    if (!x.display) return;
    watched = {x.display, x.id, SDL_GetWindowID(window), false, false};
    XSetIOErrorExitHandler(x.display, onIoErrorExit, nullptr);
}

WindowGoneWatch::~WindowGoneWatch() { watched.id = 0; }

bool WindowGoneWatch::connectionLost() const { return watched.lost; }

#else

bool fullScreenHonoured(SDL_Window*) { return true; }
WindowGoneWatch::WindowGoneWatch(SDL_Window*) {}
void takeXErrors() {}
WindowGoneWatch::~WindowGoneWatch() = default;
bool WindowGoneWatch::connectionLost() const { return false; }

#endif

}  // namespace pc
