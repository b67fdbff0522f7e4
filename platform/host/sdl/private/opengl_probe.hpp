#pragma once
// What draws OpenGL here, as SDL's OpenGL renderer gets it: asked in the renderer probe's
// child process (probeWindowRenderer, common/backends.hpp), and by a window that draws
// through OpenGL on an earlier probe's word, to see whether that still holds.
#include <optional>
#include <string>

namespace pc {

// GL_RENDERER of the current GL context (an OpenGL renderer made makes its own current);
// nothing without one.
std::optional<std::string> currentGlRenderer();

}  // namespace pc
