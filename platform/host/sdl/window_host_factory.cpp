#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "common/host_entry.hpp"
#include "common/quiet_standard_error.hpp"
#include "private/opengl_probe.hpp"
#include "private/renderer_probe.hpp"
#include "private/window_host.hpp"
#include "private/window_options.hpp"
#include "sound/speaker_output.hpp"

namespace pc {

namespace {

// SDL falls back to these when it finds no display; a window there is seen by nobody.
bool isRealDisplay(const char* driver) {
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

std::unique_ptr<Host> makeWindowHost(const HostStart& start, std::string& whyNot) {
    const ProgramInfo& info = start.info;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // a quiz waiting on a page may sit for hours
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    nameSpeakerSound(info.title);
    // A signal from outside ends the run through the host's own handlers, which put the
    // window back and then let the signal take its course; SDL must not make it a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int started = 0;
    {
        QuietStandardError quiet;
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

}  // namespace

HostParts sdlHostParts() { return {.make = makeWindowHost, .ownRun = probeRun}; }

}  // namespace pc
