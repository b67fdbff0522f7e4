/*
 * Settles which renderer to request and what to try if it cannot be made. The option outranks the
 * environment's driver name, which outranks the probe's finding; with none of them the answer is
 * software. The fallbacks are then worked out from that first request.
 */
#include "private/renderer_choice.hpp"

#include <string_view>

namespace pc {

namespace {

RendererRequest software() { return {"software", false, false}; }
RendererRequest opengl() { return {"opengl", true, true}; }
RendererRequest openglEs() { return {"opengles2", true, true}; }

}  // namespace

bool rendererAsked(std::optional<Renderer> option, const char* renderDriver) {
    return option || (renderDriver && *renderDriver);
}

RendererRequest rendererRequest(std::optional<Renderer> option, const char* renderDriver, bool openGlFound) {
    if (option) return *option == Renderer::opengl ? opengl() : software();
    if (!rendererAsked(option, renderDriver)) return openGlFound ? opengl() : software();
    // The check above has returned for a null or empty name, so the view is made from a real
    // string.
    const std::string_view named = renderDriver;
    if (named == "software") return software();
    // The player's own choice of SDL's renderers, taken as SDL takes it.
    return {std::nullopt, true, true};
}

std::vector<RendererRequest> rendererFallbacks(const RendererRequest& first) {
    // A request with no driver equals none of the three, so all stay; after opengl, software and
    // then opengles2 are left.
    std::vector<RendererRequest> next;
    for (const RendererRequest& r : {software(), opengl(), openglEs()})
        if (r.driver != first.driver) next.push_back(r);
    return next;
}

std::string rendererName(const RendererRequest& request) {
    return request.driver ? "the " + *request.driver + " renderer" : "the renderer SDL_RENDER_DRIVER names";
}

}  // namespace pc
