#include <SDL.h>

#include <stdexcept>
#include <string_view>

#include "common/backends.hpp"
#include "common/quiet_standard_error.hpp"
#include "private/window_host.hpp"
#include "sound/speaker_output.hpp"

namespace pc {

namespace {

// SDL falls back to these when it finds no display; a window there is seen by nobody.
bool isRealDisplay(const char* driver) {
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

}  // namespace

std::unique_ptr<Host> makeWindowHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot) {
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
        return std::make_unique<WindowHost>(options, info);
    } catch (const std::runtime_error& error) {
        whyNot = error.what();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
}

}  // namespace pc
