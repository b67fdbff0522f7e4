#pragma once
// Which of SDL's renderers the window asks for. Without a graphics card, SDL's OpenGL renderer
// is a software rasteriser that SDL still calls accelerated; it costs a large part of the
// launch, tens of megabytes and a crowd of threads for the whole run. So the window draws
// with SDL's software renderer, its surface kept off OpenGL too, unless the player asks for
// OpenGL (--renderer opengl) or names a renderer in SDL_RENDER_DRIVER.
#include <optional>
#include <string>

#include "common/host_options.hpp"

namespace pc {

struct RendererRequest {
    // The renderer to name to SDL; none: SDL follows SDL_RENDER_DRIVER itself.
    std::optional<std::string> driver;
    // Whether the renderer should be an accelerated one (else SDL's software renderer).
    bool accelerated = false;
    // Whether SDL may put the window's surface on an OpenGL texture.
    bool framebufferAcceleration = false;
    bool operator==(const RendererRequest&) const = default;
};

// The request for the option `option` (none given: nullopt) and the environment's
// SDL_RENDER_DRIVER `renderDriver` (null when unset); the option wins.
RendererRequest rendererRequest(std::optional<Renderer> option, const char* renderDriver);

}  // namespace pc
