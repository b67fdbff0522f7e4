#pragma once
// What draws OpenGL here, as SDL's OpenGL renderer gets it: asked in the renderer probe's
// child process (probeWindowRenderer), and by a window that draws through OpenGL on an
// earlier probe's word, to see whether that still holds.
#include <optional>
#include <string>

namespace pc {

// The probe's whole run: SDL's OpenGL renderer made on a hidden window and its GL renderer's
// name printed on one line. Ends the process with its exit status (returns none).
int probeWindowRenderer();

// GL_RENDERER of the current GL context (an OpenGL renderer made makes its own current);
// nothing without one.
std::optional<std::string> currentGlRenderer();

}  // namespace pc
