#pragma once
// What the window asks of the X server itself where SDL's X11 driver shows it, for what SDL
// leaves to a window manager or to Xlib's defaults. On any other video driver (Wayland, whose
// compositor does both), and in a build without X's headers, they change nothing.
#include <SDL.h>

namespace pc {

// Whether a window manager is there that makes a window full screen when asked (one that
// names itself and _NET_WM_STATE_FULLSCREEN as the desktop's standard has it). Without one
// (a bare X server, a kiosk) SDL's full screen changes nothing on the screen, so the window
// fills the display itself. Always true off X.
bool fullScreenHonoured(SDL_Window* window);

// Puts this file's handlers of X errors in Xlib's hands, before SDL's video starts: SDL puts
// its own in front of them for its run (which puts the display's modes back, then hands on
// to these) and, at its end, these back, before it closes its display connections. Errors
// these do not take go on to the handlers there were before.
void takeXErrors();

// While it lives, the window destroyed from outside (xdotool windowclose, a window manager's
// kill) or its display connection cut (xkill) closes it as its close button does: the X
// error about it, or the lost connection, which Xlib would end the process with (status 1,
// the window's state lost), becomes SDL_WINDOWEVENT_CLOSE for the window instead (through
// takeXErrors' handlers).
class WindowGoneWatch {
public:
    // To be let go of after SDL's video: SDL raises errors about a window destroyed from
    // outside as it lets the window go and as it closes its connections.
    explicit WindowGoneWatch(SDL_Window* window);
    ~WindowGoneWatch();
    // Whether the display's connection is gone: nothing more can be done on it, and SDL's
    // letting go of the window would wait on it for ever.
    bool connectionLost() const;
    WindowGoneWatch(const WindowGoneWatch&) = delete;
    WindowGoneWatch& operator=(const WindowGoneWatch&) = delete;
};

}  // namespace pc
