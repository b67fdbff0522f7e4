#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/host_entry.hpp"
#include "common/quiet_standard_error.hpp"
#include "private/opengl_probe.hpp"
#include "private/renderer_probe.hpp"
#include "private/window_host.hpp"
#include "private/window_options.hpp"
#include "private/x11_window.hpp"
#include "sound/speaker_output.hpp"

namespace pc {

namespace {

// SDL falls back to these when it finds no display; a window there is seen by nobody.
bool isRealDisplay(const char* driver) {
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

// Whether the window could not be made on a display that is there: its reason is one the
// player should see even where standard error goes nowhere.
bool failedOnDisplay = false;

// SDL names the window for the desktop (Wayland's app_id, X's WM_CLASS) from these variables
// of the environment, read as its video starts (not from hints of the same names); unless the
// player's environment names the window otherwise, the program's desktop id, which the desktop
// matches with its menu entry. They are taken out again once read, so that nothing this run
// starts inherits them.
class WindowClassNamed {
public:
    explicit WindowClassNamed(const std::string& desktopId) {
        if (desktopId.empty()) return;
        const bool x11Named = std::getenv(x11Class) != nullptr;
        // SDL's Wayland driver takes the X11 name when its own is unset.
        name(waylandClass, x11Named || std::getenv(waylandClass) != nullptr, desktopId);
        name(x11Class, x11Named, desktopId);
    }
    ~WindowClassNamed() {
        for (const char* name : set_) ::unsetenv(name);
    }
    WindowClassNamed(const WindowClassNamed&) = delete;
    WindowClassNamed& operator=(const WindowClassNamed&) = delete;

private:
    void name(const char* variable, bool named, const std::string& desktopId) {
        if (!named && ::setenv(variable, desktopId.c_str(), 0) == 0) set_.push_back(variable);
    }

    static constexpr const char* waylandClass = "SDL_VIDEO_WAYLAND_WMCLASS";
    static constexpr const char* x11Class = "SDL_VIDEO_X11_WMCLASS";
    std::vector<const char*> set_;
};

std::unique_ptr<Host> makeWindowHost(const HostStart& start, std::string& whyNot) {
    const ProgramInfo& info = start.info;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // a quiz waiting on a page may sit for hours
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Where the host's pointer cannot be moved (Wayland), the program's moves of its own stay
    // its own: SDL would fake them by locking the pointer into relative motion, after which
    // the window no longer knows where the player's pointer is.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    nameSpeakerSound(info.title);
    // A signal from outside ends the run through the host's own handlers, which put the
    // window back and then let the signal take its course; SDL must not make it a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int started = 0;
    {
        QuietStandardError quiet;
        WindowClassNamed named(info.desktopId);
        takeXErrors();
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        whyNot = "no display to open a window on";
        SDL_Quit();
        return nullptr;
    }
    if (!isRealDisplay(SDL_GetCurrentVideoDriver())) {
        whyNot = "no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    try {
        return std::make_unique<WindowHost>(start.console, windowOptions(start.given), info);
    } catch (const std::runtime_error& error) {
        whyNot = error.what();
        failedOnDisplay = true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
}

// Started by a window to see what draws OpenGL here: that is all this run does.
std::optional<int> probeRun() {
    const char* probe = std::getenv(rendererProbeVariable);
    if (!probe || !*probe) return std::nullopt;
    return probeWindowRenderer();
}

// A run started from the desktop's menu has its standard error in no terminal (a log, or
// nowhere): the reason the window did not open is shown on the display as well.
void showStartFailure(const ProgramInfo& info, const std::string& line) {
    if (!failedOnDisplay || ::isatty(STDERR_FILENO)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, info.title.c_str(), line.c_str(), nullptr);
}

}  // namespace

HostParts sdlHostParts() { return {.make = makeWindowHost, .ownRun = probeRun, .startFailed = showStartFailure}; }

}  // namespace pc
