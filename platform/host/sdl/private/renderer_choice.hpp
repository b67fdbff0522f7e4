#pragma once
// Which of SDL's renderers the window asks for. Without a graphics card, SDL's OpenGL renderer
// is a software rasteriser that SDL still calls accelerated; it costs a large part of the
// launch, tens of megabytes and a crowd of threads for the whole run. So the window draws
// with SDL's software renderer, its surface kept off OpenGL too, unless the player asks for
// OpenGL (--renderer opengl) or names a renderer in SDL_RENDER_DRIVER, or, with neither, a
// probe at an earlier start found OpenGL drawn by a graphics card (renderer_verdict.hpp).
// Where the renderer asked for cannot draw (SDL's software renderer on Wayland, which offers
// no window surface off OpenGL), the window takes the next that can (rendererFallbacks).
#include <optional>
#include <string>
#include <vector>

namespace pc {

// How the window draws (--renderer): SDL's software renderer (the default: without a graphics
// card an OpenGL renderer is a software rasteriser that costs more to start and to hold), or
// OpenGL.
enum class Renderer { software, opengl };

struct RendererRequest {
    // The renderer to name to SDL; none: SDL follows SDL_RENDER_DRIVER itself.
    std::optional<std::string> driver;
    // Whether the renderer should be an accelerated one (else SDL's software renderer).
    bool accelerated = false;
    // Whether SDL may put the window's surface on an OpenGL texture.
    bool framebufferAcceleration = false;
    bool operator==(const RendererRequest&) const = default;
};

// Whether the player asked for a renderer: the option `option` (none given: nullopt) or the
// environment's SDL_RENDER_DRIVER `renderDriver` (null when unset; empty is as unset). If not,
// the window chooses, from the probe's verdict.
bool rendererAsked(std::optional<Renderer> option, const char* renderDriver);

// The request for `option` and `renderDriver`, the option winning; when neither asks, OpenGL
// if `openGlFound` (the remembered verdict), else software.
RendererRequest rendererRequest(std::optional<Renderer> option, const char* renderDriver, bool openGlFound = false);

// What the window tries, in order, when `first` cannot be made: SDL's software renderer (its
// surface kept off OpenGL), then OpenGL, then OpenGL ES, each by name, less the one `first`
// names.
std::vector<RendererRequest> rendererFallbacks(const RendererRequest& first);

// The renderer a request names, as standard error names it ("the software renderer"), or, for
// one that leaves the choice to SDL, the environment's name for it.
std::string rendererName(const RendererRequest& request);

}  // namespace pc
