// Which renderer the window asks SDL for: software unless the option or SDL_RENDER_DRIVER
// asks for another, or, when neither asks, a probe found OpenGL on a graphics card; the
// option wins over the environment, and either over the probe.
#include "sdl/private/renderer_choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
        bool openGlFound;  // the probe's remembered verdict
        RendererRequest expected;
        bool asked;  // else the window chooses, and may probe
    } cases[] = {
        {std::nullopt, nullptr, false, software, false},  // the default
        {std::nullopt, "", false, software, false},       // set but empty: as unset
        {std::nullopt, nullptr, true, opengl, false},     // a graphics card found before
        {std::nullopt, "", true, opengl, false},
        {std::nullopt, "software", false, software, true},  // the surface kept off OpenGL too
        {std::nullopt, "software", true, software, true},   // the player's choice over the probe's
        {std::nullopt, "opengl", false, sdlsOwn, true},     // the player's choice, taken by SDL
        {std::nullopt, "opengles2", true, sdlsOwn, true},
        {Renderer::opengl, nullptr, false, opengl, true},
        {Renderer::opengl, "software", false, opengl, true},  // the option wins
        {Renderer::software, "opengl", false, software, true},
        {Renderer::software, nullptr, true, software, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.option ? (*c.option == Renderer::opengl ? "--renderer opengl"
                                                                                      : "--renderer software")
                                                     : "no option")
                                        << ", SDL_RENDER_DRIVER=" << (c.environment ? c.environment : "(unset)")
                                        << (c.openGlFound ? ", OpenGL found" : ""));
        EXPECT_EQ(pc::rendererRequest(c.option, c.environment, c.openGlFound), c.expected);
        EXPECT_EQ(pc::rendererAsked(c.option, c.environment), c.asked);
    }
}

// Where the renderer asked for cannot draw (the software renderer on Wayland), the window goes
// on to the next that can: software, OpenGL, OpenGL ES, never trying the failed one again.
TEST(RendererChoice, FallsBackToTheOthersInOrderLessTheOneAskedFor) {
    const RendererRequest software{"software", false, false};
    const RendererRequest opengl{"opengl", true, true};
    const RendererRequest openglEs{"opengles2", true, true};
    const RendererRequest sdlsOwn{std::nullopt, true, true};
    struct Case {
        RendererRequest first;
        std::vector<RendererRequest> next;
        std::string named;
    } cases[] = {
        {software, {opengl, openglEs}, "the software renderer"},
        {opengl, {software, openglEs}, "the opengl renderer"},
        {openglEs, {software, opengl}, "the opengles2 renderer"},
        {sdlsOwn, {software, opengl, openglEs}, "the renderer SDL_RENDER_DRIVER names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(pc::rendererFallbacks(c.first), c.next);
        EXPECT_EQ(pc::rendererName(c.first), c.named);
    }
}

}  // namespace
