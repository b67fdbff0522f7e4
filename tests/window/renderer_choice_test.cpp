// Which renderer the window asks SDL for: software unless the option or SDL_RENDER_DRIVER
// asks for another; the option wins over the environment.
#include "sdl/private/renderer_choice.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using pc::Renderer;
using pc::RendererRequest;

TEST(RendererChoice, SoftwareUnlessOpenGlOrAnotherRendererIsAskedFor) {
    const RendererRequest software{"software", false, false};
    const RendererRequest opengl{"opengl", true, true};
    const RendererRequest sdlsOwn{std::nullopt, true, true};
    struct Case {
        std::optional<Renderer> option;
        const char* environment;
        RendererRequest expected;
    } cases[] = {
        {std::nullopt, nullptr, software},     // the default
        {std::nullopt, "", software},          // set but empty: as unset
        {std::nullopt, "software", software},  // the surface kept off OpenGL too
        {std::nullopt, "opengl", sdlsOwn},     // the player's choice, taken by SDL
        {std::nullopt, "opengles2", sdlsOwn},
        {Renderer::opengl, nullptr, opengl},
        {Renderer::opengl, "software", opengl},  // the option wins
        {Renderer::software, "opengl", software},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::rendererRequest(c.option, c.environment), c.expected)
            << (c.option ? (*c.option == Renderer::opengl ? "--renderer opengl" : "--renderer software") : "no option")
            << ", SDL_RENDER_DRIVER=" << (c.environment ? c.environment : "(unset)");
}

}  // namespace
