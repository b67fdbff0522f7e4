#pragma once
// The window's own options (--fullscreen, --windowed, --scaling, --renderer, --speak), read
// through the window's table (host_entry.cpp).
#include <optional>

#include "common/picture_layout.hpp"
#include "platform/option_table.hpp"
#include "renderer_choice.hpp"

namespace pc {

struct WindowOptions {
    Scaling scaling = Scaling::sharp;
    std::optional<Renderer> renderer;  // none: the software renderer, unless SDL_RENDER_DRIVER says
    bool fullscreen = false;           // this run full screen / in a window, whatever the last one did
    bool windowed = false;
    bool speak = false;  // speak the page from the start (the terminal reads it too)
};

// What the window's options gave.
WindowOptions windowOptions(const GivenOptions& given);

}  // namespace pc
