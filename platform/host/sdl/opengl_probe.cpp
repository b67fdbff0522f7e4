// The renderer probe's own run, in a child process of the window (renderer_probe.cpp): what
// OpenGL on this display is drawn by, as SDL's OpenGL renderer gets it.
#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "private/opengl_probe.hpp"

namespace pc {

namespace {

using GetString = const GLubyte*(APIENTRY*)(GLenum);

constexpr unsigned probeOwnLimit_s = 10;

// Ends the probe at once: tearing down a GL driver is slow and sometimes fails, and nobody
// waits for it; the display connection goes with the process.
[[noreturn]] void endProbe(int status) {
    std::fflush(stdout);
    std::_Exit(status);
}

}  // namespace

std::optional<std::string> currentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return std::nullopt;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(name));
}

int probeWindowRenderer() {
    // The window kills a probe that does not answer in time; one whose window was killed
    // first ends by itself.
    alarm(probeOwnLimit_s);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) endProbe(1);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) endProbe(1);
    // The renderer the window would ask for, which makes its GL context current.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo made{};
    if (!renderer || SDL_GetRendererInfo(renderer, &made) != 0 || std::strcmp(made.name, "opengl") != 0) endProbe(1);
    const std::optional<std::string> name = currentGlRenderer();
    if (!name) endProbe(1);
    std::printf("%s\n", name->c_str());
    endProbe(0);
}

}  // namespace pc
