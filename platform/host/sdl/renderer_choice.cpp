#include "private/renderer_choice.hpp"

#include <string_view>

namespace pc {

namespace {

RendererRequest software() { return {"software", false, false}; }
RendererRequest opengl() { return {"opengl", true, true}; }

}  // namespace

RendererRequest rendererRequest(std::optional<Renderer> option, const char* renderDriver) {
    if (option) return *option == Renderer::opengl ? opengl() : software();
    const std::string_view named = renderDriver ? renderDriver : "";
    if (named.empty() || named == "software") return software();
    // The player's own choice of SDL's renderers, taken as SDL takes it.
    return {std::nullopt, true, true};
}

}  // namespace pc
